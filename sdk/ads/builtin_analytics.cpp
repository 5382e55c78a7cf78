/*
 * Builds the "will show" events and sends each one twice: to Firebase with its parameters, and to
 * the attribution manager as a bare event token. The built-in parameters come first, then the
 * caller's extras. Reachability and tokens are looked up at each call, so a later change in either
 * shows up in the next event.
 */
#include "sdk/ads/builtin_analytics.h"

#include "engine/core/engine.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {
namespace {

const char* Bool(bool value) {
  return value ? "True" : "False";
}

// Uses TryEngine and tests for null, so with no engine the parameter reads "False" instead of the
// call failing.
std::string HasInternet() {
  engine::Engine* engine = SdkHost::TryEngine();
  return Bool(engine != nullptr && engine->app().InternetReachable());
}

// Extras go at the end without a check for duplicate names: an extra called "placement" would
// stand beside the built-in one, not replace it. An absent list adds nothing.
void Append(BuiltinAnalytics::Parameters& into,
            const std::optional<BuiltinAnalytics::Parameters>& extras) {
  if (extras) into.insert(into.end(), extras->begin(), extras->end());
}

}  // namespace

std::string BuiltinAnalytics::WillShowInterstitialAdsEventToken() {
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings ? settings->AndroidWillShowInterstitialEventToken : std::string();
}

std::string BuiltinAnalytics::WillShowRewardedAdsEventToken() {
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings ? settings->AndroidWillShowRewardedEventToken : std::string();
}

// Sends five built-in parameters, one more than the rewarded event, which has no should_show. Two
// extras would make a list of seven.
void BuiltinAnalytics::LogWillShowInterstitialAds(bool shouldShow, bool hasAds,
                                                  const std::string& network,
                                                  const std::string& placement,
                                                  const std::optional<Parameters>& extras) {
  Parameters parameters{{"should_show", Bool(shouldShow)},
                        {"has_ads", Bool(hasAds)},
                        {"network", network},
                        {"placement", placement},
                        {"has_internet", HasInternet()}};
  Append(parameters, extras);
  Firebase::FirebaseManager::Instance().LogFirebaseEvent(EVENT_WILL_SHOW_INTERSTITIALS,
                                                         std::move(parameters));
  MMP::MMPManager::Instance().LogEvent(WillShowInterstitialAdsEventToken());
}

void BuiltinAnalytics::LogWillShowRewardedAds(bool hasAds, const std::string& network,
                                              const std::string& placement,
                                              const std::optional<Parameters>& extras) {
  Parameters parameters{{"has_ads", Bool(hasAds)},
                        {"network", network},
                        {"placement", placement},
                        {"has_internet", HasInternet()}};
  Append(parameters, extras);
  Firebase::FirebaseManager::Instance().LogFirebaseEvent(EVENT_WILL_SHOW_REWARDED,
                                                         std::move(parameters));
  // Attribution receives the token alone; the parameters and extras go to Firebase only.
  MMP::MMPManager::Instance().LogEvent(WillShowRewardedAdsEventToken());
}

}  // namespace VelmorFoundation::Ads
