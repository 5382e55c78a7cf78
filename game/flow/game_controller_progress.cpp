// The player's progress: a handful of stored integers, read and written on every access.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/flow/game_controller.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"

namespace inkway {
namespace {

std::int32_t Read(engine::SettingsStore* store, StoredInt key) {
  return store != nullptr ? PlayerProgress(*store).Get(key) : 0;
}

void Write(engine::SettingsStore* store, StoredInt key, std::int32_t value) {
  if (store != nullptr) PlayerProgress(*store).Set(key, value);
}

}  // namespace

engine::SettingsStore* GameController::store() const {
  auto* settings = engine().service<engine::SettingsStore>();
  if (settings == nullptr) engine::Log::Error("Game controller: no stored settings");
  return settings;
}

std::int32_t GameController::currentLevel() const {
  return Read(store(), stored::kLevel);
}
void GameController::set_currentLevel(std::int32_t value) {
  Write(store(), stored::kLevel, value);
}
std::int32_t GameController::currentMaxLevelPlayed() const {
  return Read(store(), stored::kPlayedLevel);
}
void GameController::set_currentMaxLevelPlayed(std::int32_t value) {
  Write(store(), stored::kPlayedLevel, value);
}
std::int32_t GameController::totalInterAds() const {
  return Read(store(), stored::kTotalInterAds);
}
void GameController::set_totalInterAds(std::int32_t value) {
  Write(store(), stored::kTotalInterAds, value);
}
std::int32_t GameController::totalRewardedAds() const {
  return Read(store(), stored::kTotalRewardedAds);
}
void GameController::set_totalRewardedAds(std::int32_t value) {
  Write(store(), stored::kTotalRewardedAds, value);
}
std::int32_t GameController::rateGame() const {
  return Read(store(), stored::kRate);
}
void GameController::set_rateGame(std::int32_t value) {
  Write(store(), stored::kRate, value);
}

void GameController::CheckPlayerPref() {
  if (engine::SettingsStore* settings = store()) PlayerProgress(*settings).CheckPlayerPref();
}

void GameController::PlusInterAds() {
  set_totalInterAds(totalInterAds() + 1);
  GameAnalytics::TotalInterAds(totalInterAds());
}

void GameController::PlusRewardAds() {
  set_totalRewardedAds(totalRewardedAds() + 1);
  GameAnalytics::TotalRewardedAds(totalRewardedAds());
}

void GameController::SetTrackLevelPlayed() {
  set_currentMaxLevelPlayed(currentLevel());
  GameAnalytics::LogFirebaseUserProperty("level_max", std::to_string(currentMaxLevelPlayed()));
}

}  // namespace inkway
