// The player's progress: a handful of stored integers, read and written on every access.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/storage/settings_store.h"
#include "game/flow/game_controller.h"
#include "game/sdkglue/game_analytics.h"

namespace inkway {
namespace {

std::int32_t Read(const engine::SettingsStore* store, const char* key) {
  return store != nullptr ? store->GetInt(key, 0) : 0;
}

void Write(engine::SettingsStore* store, const char* key, std::int32_t value) {
  if (store != nullptr) store->SetInt(key, value);
}

}  // namespace

engine::SettingsStore* GameController::store() const {
  auto* settings = engine().service<engine::SettingsStore>();
  if (settings == nullptr) engine::Log::Error("Game controller: no stored settings");
  return settings;
}

std::int32_t GameController::currentLevel() const {
  return Read(store(), "level");
}
void GameController::set_currentLevel(std::int32_t value) {
  Write(store(), "level", value);
}
std::int32_t GameController::currentMaxLevelPlayed() const {
  return Read(store(), "playedLevel");
}
void GameController::set_currentMaxLevelPlayed(std::int32_t value) {
  Write(store(), "playedLevel", value);
}
std::int32_t GameController::totalInterAds() const {
  return Read(store(), "total_inter_ads");
}
void GameController::set_totalInterAds(std::int32_t value) {
  Write(store(), "total_inter_ads", value);
}
std::int32_t GameController::totalRewardedAds() const {
  return Read(store(), "total_rewarded_ads");
}
void GameController::set_totalRewardedAds(std::int32_t value) {
  Write(store(), "total_rewarded_ads", value);
}
std::int32_t GameController::rateGame() const {
  return Read(store(), "rate");
}
void GameController::set_rateGame(std::int32_t value) {
  Write(store(), "rate", value);
}

void GameController::CheckPlayerPref() {
  engine::SettingsStore* settings = store();
  if (settings == nullptr) return;
  if (!settings->HasKey("level")) {
    settings->SetInt("level", 1);
    settings->SetInt("playedLevel", 1);
  } else if (!settings->HasKey("playedLevel")) {
    // The stored level has not been started yet, so its first start is not a restart.
    settings->SetInt("playedLevel", engine::SaturatingSub(settings->GetInt("level"), 1));
  }
  const std::pair<const char*, std::int32_t> defaults[] = {
      {"sound", 1}, {"vibrate", 1}, {"coin", 0}, {"total_inter_ads", 0}, {"total_rewarded_ads", 0},
      {"rate", 0},
  };
  for (const auto& [key, value] : defaults) {
    if (!settings->HasKey(key)) settings->SetInt(key, value);
  }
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
