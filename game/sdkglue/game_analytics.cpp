/*
 * Each public operation writes its trace line first, then passes its wire names to a few shared
 * helpers. These end in SendEvent, SendProperty or TrackAttribution, the three places that reach
 * the SDK, and each of them checks for a bound host itself, so nothing above them has to. Normal
 * and bonus levels run through the same helpers and differ in event name and parameter key. No
 * state is kept here between calls.
 */
#include "game/sdkglue/game_analytics.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {
namespace {

using VelmorFoundation::SdkHost;
using VelmorFoundation::Firebase::FirebaseManager;

// Both results are string literals, so the returned pointer stays valid for the whole run and can
// be put in a parameter or joined to a string.
const char* BoolText(bool value) {
  return value ? "True" : "False";
}

void Trace(const std::string& text) {
  engine::Log::Info("GameAnalytics " + text);
}

// Reaching the SDK singletons unbound would create them detached from any engine, so the game
// alone (tools, tests) only traces.
void SendEvent(const std::string& eventName, std::vector<GameAnalytics::Parameter> parameters) {
  if (!SdkHost::IsBound()) return;
  FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
}

void SendProperty(const std::string& name, const std::string& value) {
  if (!SdkHost::IsBound()) return;
  FirebaseManager::Instance().SetFirebaseProperty(name, value);
}

// Straight to the attribution service, which buffers events until it is started.
void TrackAttribution(const char* token) {
  if (!SdkHost::IsBound()) return;
  VelmorFoundation::MMP::MMPManager::Instance().LogEvent(token);
}

// Shared path of the four pass and fail reports. The level goes in as a number, not as text: a
// passed bonus level 3 is sent as level_bonus_passed with level_bonus = 3.
void LevelEvent(const char* eventName, const char* levelParameter, int level, const char* token) {
  SendEvent(eventName, {{levelParameter, level}});
  TrackAttribution(token);
}

void StartEvent(const char* eventName, const char* levelParameter, int level, bool isRestart) {
  // Set ahead of the event so that the start is logged with last_level already at the new level.
  // Bonus starts write the same property, so bonus level 2 after level 14 leaves it at "2".
  SendProperty("last_level", std::to_string(level));
  SendEvent(eventName, {{levelParameter, level}, {"restart", BoolText(isRestart)}});
  TrackAttribution(GameAnalytics::ADJUST_ET_LEVEL_START);
}

// A show request changes no user property: last_placement keeps the placement of the previous
// outcome until AdOutcome replaces it.
void AdShown(const char* eventName, bool internetAvailable, const std::string& placement) {
  SendEvent(eventName,
            {{"internet_available", BoolText(internetAvailable)}, {"placement", placement}});
}

void AdOutcome(const char* eventName, const std::string& placement) {
  SendProperty("last_placement", placement);
  SendEvent(eventName, {{"placement", placement}});
}

}  // namespace

// The trace line carries the event name alone, without the parameters. The vector is moved on to
// SendEvent, so it must not be read after that call.
void GameAnalytics::LogEventFirebase(const std::string& eventName,
                                     std::vector<Parameter> parameters) {
  Trace("LogEventFirebase " + eventName);
  SendEvent(eventName, std::move(parameters));
}

void GameAnalytics::LogFirebaseUserProperty(const std::string& userProperty,
                                            const std::string& value) {
  Trace("LogFirebaseUserProperty " + userProperty + " " + value);
  SendProperty(userProperty, value);
}

// Goes through the text overload, which does the tracing, so the operation is logged once and not
// twice.
void GameAnalytics::LogFirebaseUserProperty(const std::string& userProperty, std::int64_t value) {
  LogFirebaseUserProperty(userProperty, std::to_string(value));
}

// For level 7 played afresh this traces "LogLevelStart 7 False", sets last_level to "7", sends
// level_start with level 7 and restart "False", then tracks the start token.
void GameAnalytics::LogLevelStart(int level, bool isRestart) {
  Trace("LogLevelStart " + std::to_string(level) + " " + BoolText(isRestart));
  StartEvent("level_start", "level", level, isRestart);
}

void GameAnalytics::LogLevelBonusStart(int level, bool isRestart) {
  Trace("LogLevelBonusStart " + std::to_string(level) + " " + BoolText(isRestart));
  StartEvent("level_bonus_start", "level_bonus", level, isRestart);
}

void GameAnalytics::LogLevelPassed(int level) {
  Trace("LogLevelPassed " + std::to_string(level));
  LevelEvent("level_passed", "level", level, ADJUST_ET_LEVEL_PASSED);
}

void GameAnalytics::LogLevelFailed(int level) {
  Trace("LogLevelFailed " + std::to_string(level));
  LevelEvent("level_failed", "level", level, ADJUST_ET_LEVEL_FAILED);
}

// The attribution token is the one LogLevelPassed uses, so only the event name and the level_bonus
// key tell the two apart.
void GameAnalytics::LogLevelBonusPassed(int level) {
  Trace("LogLevelBonusPassed " + std::to_string(level));
  LevelEvent("level_bonus_passed", "level_bonus", level, ADJUST_ET_LEVEL_PASSED);
}

void GameAnalytics::LogLevelBonusFailed(int level) {
  Trace("LogLevelBonusFailed " + std::to_string(level));
  LevelEvent("level_bonus_failed", "level_bonus", level, ADJUST_ET_LEVEL_FAILED);
}

void GameAnalytics::ShowInterstitialAds(bool internetAvailable, const std::string& placement) {
  // The first literal has to be a std::string: BoolText returns a char pointer, and two pointers
  // cannot be joined with +.
  Trace(std::string("ShowInterstitialAds ") + BoolText(internetAvailable) + " " + placement);
  AdShown("show_interstitial_ads", internetAvailable, placement);
}

void GameAnalytics::InterstitialAdsSuccess(const std::string& placement) {
  Trace("InterstitialAdsSuccess " + placement);
  AdOutcome("interstitial_ads_success", placement);
}

void GameAnalytics::ShowRewardedAds(bool internetAvailable, const std::string& placement) {
  Trace(std::string("ShowRewardedAds ") + BoolText(internetAvailable) + " " + placement);
  AdShown("show_rewarded_ads", internetAvailable, placement);
}

void GameAnalytics::RewardedAdsSuccess(const std::string& placement) {
  Trace("RewardedAdsSuccess " + placement);
  AdOutcome("rewarded_ads_success", placement);
}

void GameAnalytics::LogButtonClick(const std::string& screenName, const std::string& buttonName) {
  Trace("LogButtonClick " + screenName + " " + buttonName);
  SendEvent("button_click", {{"screen_name", screenName}, {"name", buttonName}});
}

// Takes the total so far, not an increment, because a user property holds one value and each new
// one replaces the last.
void GameAnalytics::TotalInterAds(int value) {
  Trace("TotalInterAds " + std::to_string(value));
  SendProperty("total_interstitial_ads", std::to_string(value));
}

void GameAnalytics::TotalRewardedAds(int value) {
  Trace("TotalRewardedAds " + std::to_string(value));
  SendProperty("total_rewarded_ads", std::to_string(value));
}

}  // namespace inkway
