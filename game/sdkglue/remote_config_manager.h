#pragma once

#include <cstdint>
#include <string>

#include "sdk/foundation/firebase/firebase_manager.h"

namespace inkway {

// The game's accessor for its remote settings; every game system reads remote values through
// it. The game's defaults are declared at start-up (InitializeRemoteConfig) and answer until
// fetched values are active; a key that was never declared reads 0, false or "".
class RemoteConfigManager {
 public:
  // The game's remote settings with their defaults, in declaration order:
  //   show_interstitial_ads_interval 60   (seconds between interstitials)
  //   alert_text_show_time            3   (seconds a no-ads / failed-ad notice stays up)
  //   duration_sleep_game            10   (seconds away before returning may show an app-open ad)
  //   min_time_view_rewarded_ads    4.5   (a real, read as whole seconds: 4 by nearest-even)
  //   show_app_open_ads_at_startup false
  static VelmorFoundation::Firebase::RemoteConfigDefaults DefaultValues();

  // Hands the defaults to the analytics service wrapper, which adds the SDK's own keys (its
  // value wins on a shared key) and installs them once the service is ready.
  static void InitializeRemoteConfig();

  // Without a bound SDK host (tools, tests of the game alone) these answer from the declared
  // defaults directly, with the wrapper's conversions.
  static std::int64_t GetLong(const std::string& key);
  static bool GetBool(const std::string& key);
  static std::string GetString(const std::string& key);

  // The game's settings by meaning, read at the moment of use so a fetched value takes effect
  // at the next decision. Seconds are whole; a value outside the int range is clamped to it.
  static int InterstitialIntervalSeconds();  // show_interstitial_ads_interval
  static int AlertTextShowSeconds();         // alert_text_show_time
  static int SleepSecondsBeforeResumeAd();   // duration_sleep_game
  static int MinRewardedViewSeconds();       // min_time_view_rewarded_ads
  static bool ShowAppOpenAdsAtStartup();     // show_app_open_ads_at_startup
};

}  // namespace inkway
