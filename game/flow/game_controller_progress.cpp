// The player's progress: a handful of stored integers, read and written on every access.
#include <string>

#include "engine/core/engine.h"
#include "game/flow/game_controller.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"

namespace inkway {

// Maps each progress property to one key of the settings store, through a PlayerProgress built
// anew for each call. Because no copy is held here, a counter is raised by reading, adding one and
// writing back, and the figure sent to analytics is read from the store again.
PlayerProgress GameController::progress() const {
  return PlayerProgress(Services(engine()).store);
}

std::int32_t GameController::currentLevel() const {
  return progress().Get(stored::kLevel);
}
// No range check is made here; for a number without a level asset, SetupSceneRoutine goes back to
// level 1.
void GameController::set_currentLevel(std::int32_t value) {
  progress().Set(stored::kLevel, value);
}
std::int32_t GameController::currentMaxLevelPlayed() const {
  return progress().Get(stored::kPlayedLevel);
}
void GameController::set_currentMaxLevelPlayed(std::int32_t value) {
  progress().Set(stored::kPlayedLevel, value);
}
std::int32_t GameController::totalInterAds() const {
  return progress().Get(stored::kTotalInterAds);
}
void GameController::set_totalInterAds(std::int32_t value) {
  progress().Set(stored::kTotalInterAds, value);
}
std::int32_t GameController::totalRewardedAds() const {
  return progress().Get(stored::kTotalRewardedAds);
}
void GameController::set_totalRewardedAds(std::int32_t value) {
  progress().Set(stored::kTotalRewardedAds, value);
}
std::int32_t GameController::rateGame() const {
  return progress().Get(stored::kRate);
}
void GameController::set_rateGame(std::int32_t value) {
  progress().Set(stored::kRate, value);
}

void GameController::CheckPlayerPref() {
  progress().CheckPlayerPref();
}

// With 4 stored, this writes 5, then reads 5 back for the report.
void GameController::PlusInterAds() {
  set_totalInterAds(totalInterAds() + 1);
  GameAnalytics::TotalInterAds(totalInterAds());
}

void GameController::PlusRewardAds() {
  set_totalRewardedAds(totalRewardedAds() + 1);
  GameAnalytics::TotalRewardedAds(totalRewardedAds());
}

// Copies whichever level is current at the call, so it has to run before the level number moves
// on.
void GameController::SetTrackLevelPlayed() {
  set_currentMaxLevelPlayed(currentLevel());
  GameAnalytics::LogFirebaseUserProperty("level_max", std::to_string(currentMaxLevelPlayed()));
}

}  // namespace inkway
