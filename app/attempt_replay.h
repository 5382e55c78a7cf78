#pragma once

#include <string>

#include "app/level_player.h"
#include "game/replay/attempt.h"

namespace inkway {

// A recorded attempt played again on a fresh game.
struct ReplayReport {
  Attempt attempt;
  LevelPlayResult played;
  // The same outcome on the same fixed step as recorded.
  bool same = false;

  // "level 3: win 2.14 s (step 107), as recorded" or
  // "bonus 1: lose 3.00 s (step 150), recorded win 2.14 s (step 107)".
  std::string ToString() const;
};

// Plays `attempt` with `options` (its assets, frame rate and backend) on a fresh game dressed
// with the attempt's looks; the time limit grows to cover the recorded outcome.
ReplayReport ReplayAttempt(const Attempt& attempt, LevelPlayerOptions options);

}  // namespace inkway
