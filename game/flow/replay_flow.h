#pragma once

#include <cstdint>

#include "game/flow/game_state.h"

namespace inkway {

class LevelController;

// What the attempt recorder reads of the course of play: the level on screen, when it was
// built and when the state last changed, in the engine's fixed steps.
class ReplayFlow {
 public:
  // The flow of the game on screen; null while there is none.
  static const ReplayFlow* Current();

  virtual GameState state() const = 0;
  virtual std::int64_t levelBuiltAtStep() const = 0;
  virtual std::int64_t stateChangedAtStep() const = 0;
  // The stored level: a bonus level's number is derived from it (BonusLevelOf).
  virtual std::int32_t currentLevel() const = 0;
  // Null while no level is on screen.
  virtual LevelController* currentLevelController() const = 0;

 protected:
  ~ReplayFlow() = default;
};

}  // namespace inkway
