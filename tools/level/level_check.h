#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/level_player.h"
#include "tools/level/level_set.h"

namespace tools::level {

struct LevelTarget {
  int number = 0;
  bool bonus = false;
};

// Every level 1..N of the set, then every bonus level it has.
std::vector<LevelTarget> AllLevels(const LevelSet& set);

// What happened when a level's reference line was played.
struct CheckOutcome {
  enum class Status { Played, NoAsset, NoLine };

  LevelTarget level;
  Status status = Status::Played;
  inkway::LevelPlayResult play;
  // The largest tilt, in degrees from level, of a car as it reached its flag.
  float worst_tilt = 0.f;
  // Warnings and errors the game logged during the play, for a failing level's report.
  std::vector<std::string> log;

  // A win counts only with every car upright (within kMaxTilt of level) at its flag: a car
  // that tumbles in on its side or roof won by luck.
  static constexpr float kMaxTilt = 45.f;
  bool won() const {
    return status == Status::Played && play.outcome == inkway::LevelOutcome::Win &&
           worst_tilt <= kMaxTilt;
  }
  // "level 3: win 4.52 s", "bonus 1: lose 2.10 s", "level 4: timeout 20.00 s",
  // "level 8: win 2.20 s, tilted 128 degrees", "level 7: no reference line", "level 9: no asset".
  std::string ToString() const;
};

// Plays each target's reference line from `assets_root`/levels/solutions.json headless on the
// real game, each level from a fresh game's state, calling `each` as every level finishes.
std::vector<CheckOutcome> CheckLevels(const std::filesystem::path& assets_root,
                                      const std::vector<LevelTarget>& targets,
                                      const std::function<void(const CheckOutcome&)>& each = {});

}  // namespace tools::level
