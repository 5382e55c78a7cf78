#include "game/sdkglue/remote_config_manager.h"

#include "engine/core/log.h"
#include "sdk/foundation/prefs/string_constants.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {
namespace {

using VelmorFoundation::SdkHost;
using VelmorFoundation::StringConstants;
using VelmorFoundation::Firebase::FirebaseManager;
using VelmorFoundation::Firebase::RemoteConfigDefaults;
namespace Firebase = VelmorFoundation::Firebase;

// The declared default converted to the asked kind; a default with no such reading is a
// declaration mistake, logged, and answers the empty value.
template <class T, class Convert>
T FromDeclared(const std::string& key, Convert convert) {
  const RemoteConfigDefaults defaults = RemoteConfigManager::DefaultValues();
  auto it = defaults.find(key);
  if (it == defaults.end()) return T{};
  if (auto value = convert(it->second)) return *value;
  engine::Log::Warning("Remote config default of \"" + key + "\" has no reading of the asked type");
  return T{};
}

}  // namespace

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
    engine::Log::Warning("Remote config defaults not handed over: the SDK host is not bound");
    return;
  }
  FirebaseManager::Instance().InitializeFirebaseRemoteConfig(DefaultValues());
}

std::int64_t RemoteConfigManager::GetLong(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCLongValue(key);
  return FromDeclared<std::int64_t>(key, Firebase::ReadLong);
}

bool RemoteConfigManager::GetBool(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCBoolValue(key);
  return FromDeclared<bool>(key, Firebase::ReadBool);
}

std::string RemoteConfigManager::GetString(const std::string& key) {
  if (SdkHost::IsBound()) return FirebaseManager::Instance().GetRCStringValue(key);
  return FromDeclared<std::string>(key, Firebase::ReadString);
}

}  // namespace inkway
