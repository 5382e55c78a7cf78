/*
 * Pairs fixed event names with the caller's parameters. Each public call passes its name and list
 * to the private Log, which forwards them to Firebase, or drops the event with a warning when no
 * SDK host is bound.
 */
#pragma once

#include <string>
#include <vector>

#include "sdk/foundation/firebase/firebase_event.h"

namespace VelmorFoundation::Ads {

// The ad impression, revenue and show-success events. Each operation logs the caller's list
// unchanged under its event name through the analytics wrapper; any thread.
class FirebaseAdsRevenueLogger {
 public:
  using Parameters = std::vector<Firebase::Parameter>;

  // Google Analytics knows ad_impression as its ad revenue event, read with the value and currency
  // parameters, so changing this text would detach the revenue from those reports.
  static constexpr const char* ADS_PAID = "ad_impression";
  static constexpr const char* AOA_SHOW_SUCCESS = "aoa_show_success";
  static constexpr const char* BANNER_SHOW_SUCCESS = "banner_show_success";
  static constexpr const char* MREC_SHOW_SUCCESS = "mrec_show_success";
  static constexpr const char* INTER_SHOW_SUCCESS = "inter_show_success";
  static constexpr const char* REWARDED_SHOW_SUCCESS = "rewarded_show_success";
  static constexpr const char* REWARDED_INTER_SHOW_SUCCESS = "rewarded_inter_show_success";
  static constexpr const char* INTERSTITIAL_ADS_PAID = "interstitial_ads_paid";
  static constexpr const char* REWARDED_ADS_PAID = "rewarded_ads_paid";

  static void LogAdsRevenueEvent(Parameters parameters);
  static void LogAOAShowSuccess(Parameters parameters);
  static void LogBannerShowSuccess(Parameters parameters);
  static void LogMrecShowSuccess(Parameters parameters);
  static void LogInterShowSuccess(Parameters parameters);
  static void LogRewardedShowSuccess(Parameters parameters);
  static void LogRewardedInterShowSuccess(Parameters parameters);

 private:
  static void Log(const char* eventName, Parameters parameters);
};

}  // namespace VelmorFoundation::Ads
