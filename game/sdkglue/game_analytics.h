#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/foundation/firebase/firebase_event.h"

namespace inkway {

// The one place the game turns its moments into analytics: events and user properties go to
// the analytics service through the SDK's FirebaseManager (which queues them until the service
// is ready), level start, pass and fail to the attribution service as well. The names are the
// wire names the dashboards rely on. Booleans travel as "True" / "False".
//
// Every operation also writes one info line naming itself and its arguments
// ("GameAnalytics LogLevelFailed 3"), so a run's log shows what the game reported. Without a
// bound SDK host (tools, tests of the game alone) that line is all that happens.
// Main thread only.
class GameAnalytics {
 public:
  using Parameter = VelmorFoundation::Firebase::Parameter;

  // Attribution event tokens, issued per app by the attribution service (deployment settings,
  // never logged). Bonus levels share them with normal levels.
  static constexpr const char* ADJUST_ET_LEVEL_START = "lvst01";
  static constexpr const char* ADJUST_ET_LEVEL_PASSED = "lvps01";
  static constexpr const char* ADJUST_ET_LEVEL_FAILED = "lvfl01";

  static void LogEventFirebase(const std::string& eventName, std::vector<Parameter> parameters);
  static void LogFirebaseUserProperty(const std::string& userProperty, const std::string& value);
  // Integers become their decimal text.
  static void LogFirebaseUserProperty(const std::string& userProperty, std::int64_t value);

  // Start operations set "last_level" first, then log the event, then track the attribution
  // event.
  static void LogLevelStart(int level, bool isRestart);
  static void LogLevelBonusStart(int level, bool isRestart);
  static void LogLevelPassed(int level);
  static void LogLevelFailed(int level);
  static void LogLevelBonusPassed(int level);
  static void LogLevelBonusFailed(int level);

  static void ShowInterstitialAds(bool internetAvailable, const std::string& placement);
  // Ad outcomes set "last_placement" before logging; failures are reported here too, the
  // placement tells them apart.
  static void InterstitialAdsSuccess(const std::string& placement);
  static void ShowRewardedAds(bool internetAvailable, const std::string& placement);
  static void RewardedAdsSuccess(const std::string& placement);

  static void LogButtonClick(const std::string& screenName, const std::string& buttonName);

  // User properties only; no event.
  static void TotalInterAds(int value);
  static void TotalRewardedAds(int value);
};

}  // namespace inkway
