/*
 * Reads remote settings from one of two sources, chosen at each call: the Firebase wrapper when
 * the SDK host is bound, otherwise the table built by DefaultValues. The getters by meaning sit on
 * top of the getters by key, and the ones in seconds also pass through the clamp in Seconds.
 * Nothing is cached here, so two reads of one setting may differ once fetched values become
 * active.
 */
#include "game/sdkglue/remote_config_manager.h"

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "sdk/foundation/prefs/string_constants.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {
namespace {

using VelmorFoundation::SdkHost;
using VelmorFoundation::StringConstants;
using VelmorFoundation::Firebase::FirebaseManager;
using VelmorFoundation::Firebase::RemoteConfigDefaults;
namespace Firebase = VelmorFoundation::Firebase;

// A remote integer as whole seconds, clamped to the int range.
int Seconds(const char* key) {
  // The narrowing must clamp: a remote 3000000000 becomes 2147483647, where a plain cast would
  // turn it into a negative number of seconds.
  return engine::SaturatingCast<int>(RemoteConfigManager::GetLong(key));
}

}  // namespace

// Builds a new table on each call, so a caller may change its copy freely. Integers are spelled as
// std::int64_t so that their type does not depend on the width of int.
RemoteConfigDefaults RemoteConfigManager::DefaultValues() {
  RemoteConfigDefaults defaults;
  defaults[StringConstants::RC_SHOW_INTERSTITIAL_ADS_INTERVAL] = std::int64_t{60};
  defaults[StringConstants::RC_ALERT_TEXT_SHOW_TIME] = std::int64_t{3};
  defaults[StringConstants::RC_DURATION_SLEEP_GAME] = std::int64_t{10};
  defaults[StringConstants::RC_MIN_TIME_VIEW_REWARDED_ADS] = 4.5;
  defaults[StringConstants::RC_SHOW_APP_OPEN_ADS_AT_STARTUP] = false;
  return defaults;
}

void RemoteConfigManager::InitializeRemoteConfig() {
  if (!SdkHost::IsBound()) {
    // Only the handover is skipped. The getters make the same check and still answer from
    // DefaultValues.
    engine::Log::Warning("Remote config defaults not handed over: the SDK host is not bound");
    return;
  }
  FirebaseManager::Instance().InitializeFirebaseRemoteConfig(DefaultValues());
}

std::int64_t RemoteConfigManager::GetLong(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCLongValue(key);
  return Firebase::DefaultLong(DefaultValues(), key);
}

bool RemoteConfigManager::GetBool(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCBoolValue(key);
  return Firebase::DefaultBool(DefaultValues(), key);
}

std::string RemoteConfigManager::GetString(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCStringValue(key);
  return Firebase::DefaultString(DefaultValues(), key);
}

int RemoteConfigManager::InterstitialIntervalSeconds() {
  return Seconds(StringConstants::RC_SHOW_INTERSTITIAL_ADS_INTERVAL);
}

int RemoteConfigManager::AlertTextShowSeconds() {
  return Seconds(StringConstants::RC_ALERT_TEXT_SHOW_TIME);
}

int RemoteConfigManager::SleepSecondsBeforeResumeAd() {
  return Seconds(StringConstants::RC_DURATION_SLEEP_GAME);
}

// GetLong drops the fraction before the clamp sees the value, so a default of 4.5 sets a threshold
// of 4 seconds.
int RemoteConfigManager::MinRewardedViewSeconds() {
  return Seconds(StringConstants::RC_MIN_TIME_VIEW_REWARDED_ADS);
}

bool RemoteConfigManager::ShowAppOpenAdsAtStartup() {
  return GetBool(StringConstants::RC_SHOW_APP_OPEN_ADS_AT_STARTUP);
}

}  // namespace inkway
