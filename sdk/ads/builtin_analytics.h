/*
 * Declares the static calls that report an ad is about to be requested, whether or not one can be
 * shown. They keep no state of their own.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/foundation/firebase/firebase_event.h"

namespace VelmorFoundation::Ads {

// The "will show" events of the show controllers, to analytics and to attribution.
// Main thread (they read reachability).
class BuiltinAnalytics {
 public:
  using Parameters = std::vector<Firebase::Parameter>;

  static constexpr const char* EVENT_WILL_SHOW_INTERSTITIALS = "will_show_interstitial";
  static constexpr const char* EVENT_WILL_SHOW_REWARDED = "will_show_rewarded";

  // Sending shouldShow and hasAds separately distinguishes an interstitial held back while one was
  // ready (False, True) from one that was wanted but missing (True, False).
  static void LogWillShowInterstitialAds(bool shouldShow, bool hasAds, const std::string& network,
                                         const std::string& placement,
                                         const std::optional<Parameters>& extras);
  static void LogWillShowRewardedAds(bool hasAds, const std::string& network,
                                     const std::string& placement,
                                     const std::optional<Parameters>& extras);

 private:
  static std::string WillShowInterstitialAdsEventToken();
  static std::string WillShowRewardedAdsEventToken();
};

}  // namespace VelmorFoundation::Ads
