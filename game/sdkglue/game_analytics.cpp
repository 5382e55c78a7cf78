#include "game/sdkglue/game_analytics.h"

#include "engine/core/log.h"

namespace inkway {
namespace {

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

void Line(const std::string& text) {
  engine::Log::Info("GameAnalytics " + text);
}

}  // namespace

void GameAnalytics::LogLevelStart(int level, bool isRestart) {
  Line("LogLevelStart " + std::to_string(level) + " " + BoolText(isRestart));
}
void GameAnalytics::LogLevelBonusStart(int level, bool isRestart) {
  Line("LogLevelBonusStart " + std::to_string(level) + " " + BoolText(isRestart));
}
void GameAnalytics::LogLevelPassed(int level) {
  Line("LogLevelPassed " + std::to_string(level));
}
void GameAnalytics::LogLevelFailed(int level) {
  Line("LogLevelFailed " + std::to_string(level));
}
void GameAnalytics::LogLevelBonusPassed(int level) {
  Line("LogLevelBonusPassed " + std::to_string(level));
}
void GameAnalytics::LogLevelBonusFailed(int level) {
  Line("LogLevelBonusFailed " + std::to_string(level));
}
void GameAnalytics::ShowInterstitialAds(bool internetAvailable, const std::string& placement) {
  Line(std::string("ShowInterstitialAds ") + BoolText(internetAvailable) + " " + placement);
}
void GameAnalytics::InterstitialAdsSuccess(const std::string& placement) {
  Line("InterstitialAdsSuccess " + placement);
}
void GameAnalytics::ShowRewardedAds(bool internetAvailable, const std::string& placement) {
  Line(std::string("ShowRewardedAds ") + BoolText(internetAvailable) + " " + placement);
}
void GameAnalytics::RewardedAdsSuccess(const std::string& placement) {
  Line("RewardedAdsSuccess " + placement);
}
void GameAnalytics::LogButtonClick(const std::string& screenName, const std::string& buttonName) {
  Line("LogButtonClick " + screenName + " " + buttonName);
}
void GameAnalytics::TotalInterAds(int value) {
  Line("TotalInterAds " + std::to_string(value));
}
void GameAnalytics::TotalRewardedAds(int value) {
  Line("TotalRewardedAds " + std::to_string(value));
}
void GameAnalytics::LogFirebaseUserProperty(const std::string& name, const std::string& value) {
  Line("LogFirebaseUserProperty " + name + " " + value);
}

}  // namespace inkway
