/*
 * Decides how a level ends. Start takes the number of goals from the car or spawn lists, hits
 * count it down, and the last one sets WIN. A lost car blocks the win and starts a routine that
 * sets LOSE after a delay. The static instance gives other code the current level, and FixedUpdate
 * drives the restart button's shake while a car is stuck.
 */
#include "game/flow/level_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"
#include "game/world/car_controller.h"
#include "game/world/spawn_point.h"

namespace inkway {

LevelController* LevelController::instance = nullptr;

namespace {

int StoredLevel(engine::Engine& engine) {
  return PlayerProgress(Services(engine).store).Get(stored::kLevel);
}

}  // namespace

void LevelController::Awake() {
  instance = this;
}

void LevelController::OnDestroy() {
  // If another level has already woken, instance points to that one and must survive this
  // destruction.
  if (instance == this) instance = nullptr;
}

void LevelController::Start() {
  isHasCarDestroyed = false;
  isHasCarStuck = false;
  // With both lists empty the count keeps its value, 0 by default, and onHitTarget then returns at
  // once.
  if (!carControllers.empty()) _targetCount = static_cast<int>(carControllers.size());
  if (!spawnControllers.empty()) {
    // A level with both kinds counts the spawn points only.
    _targetCount = static_cast<int>(spawnControllers.size());
    for (const SpawnEntry& entry : spawnControllers) {
      if (entry.spawn) entry.spawn->SpawnCurrentCar(entry.goal.get());
    }
  }
  GameController* game = GameController::instance;
  if (game != nullptr && game->screens.secondaryCustomText)
    game->screens.secondaryCustomText->set_text(customText);
}

void LevelController::set_targetCount(int value) {
  if (value <= 0) AllGoalTargetHitted();
  _targetCount = value;
}

void LevelController::onHitTarget() {
  if (_targetCount <= 0) return;
  // With 1 left this is the last goal: the win is declared, the count drops to 0 and later hits
  // return above.
  if (_targetCount == 1) AllGoalTargetHitted();
  --_targetCount;
}

void LevelController::AllGoalTargetHitted() {
  // A level with a lost car cannot be won.
  if (isHasCarDestroyed || won_) return;
  won_ = true;
  const int level = StoredLevel(engine());
  if (isLevelBonus) {
    GameAnalytics::LogLevelBonusPassed(level);
  } else {
    GameAnalytics::LogLevelPassed(level);
  }
  if (GameController::instance != nullptr) GameController::instance->set_state(GameState::WIN);
}

void LevelController::OnCarDestroyed() {
  // A second car lost during the delay neither restarts the wait nor logs the failure again.
  if (delaySetLoseCoroutine && engine().routines().IsRunning(delaySetLoseCoroutine)) return;
  isHasCarDestroyed = true;
  delaySetLoseCoroutine = StartRoutine(DelaySetLose());
}

engine::Routine LevelController::DelaySetLose() {
  const int level = StoredLevel(engine());
  if (isLevelBonus) {
    GameAnalytics::LogLevelBonusFailed(level);
  } else {
    GameAnalytics::LogLevelFailed(level);
  }
  // Counted in fixed steps: the moment of the loss must not depend on the frame rate.
  const int steps = static_cast<int>(std::lround(kLoseDelay / engine().time().fixed_delta_time()));
  // With a fixed step of 0.02 s, 2 / 0.02 gives 100 waits; rounding keeps a quotient such as 99.99
  // from being cut to 99.
  for (int i = 0; i < steps; ++i) co_await engine::WaitForFixedUpdate();
  GameController* game = GameController::instance;
  // A loss reported after the win does not take the state back.
  if (game != nullptr && game->state() != GameState::WIN) game->set_state(GameState::LOSE);
}

void LevelController::OnCarHitHuman() {
  for (const SpawnEntry& entry : spawnControllers) {
    if (CarController* car = entry.spawn ? entry.spawn->currentCars.get() : nullptr) car->StopCar();
  }
}

void LevelController::FixedUpdate() {
  GameController* game = GameController::instance;
  if (game == nullptr || game->state() != GameState::PLAY) return;
  if (!isHasCarStuck) {
    game->StopRestartButtonShake();
    return;
  }
  // The time left is not refilled when a car comes free: stuck for 2 of 5 s, the level shakes the
  // button after 3 s more next time.
  if (TimeCD > 0.f) TimeCD -= engine().time().fixed_delta_time();
  if (TimeCD <= 0.f) game->SetRestartButtonShake();
}

}  // namespace inkway
