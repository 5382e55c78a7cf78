#include "sdk/ads/firebase_ads_revenue_logger.h"

#include "engine/core/log.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {

void FirebaseAdsRevenueLogger::Log(const char* eventName, Parameters parameters) {
  // Without the SDK host (a tool, a test without an engine) there is no analytics service:
  // the event is dropped with a warning rather than ending the process.
  if (!SdkHost::IsBound()) {
    engine::Log::Warning(std::string("FirebaseAdsRevenueLogger: no analytics service; dropped ") +
                         eventName);
    return;
  }
  Firebase::FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
}

void FirebaseAdsRevenueLogger::LogAdsRevenueEvent(Parameters p) {
  Log(ADS_PAID, std::move(p));
}
void FirebaseAdsRevenueLogger::LogAOAShowSuccess(Parameters p) {
  Log(AOA_SHOW_SUCCESS, std::move(p));
}
void FirebaseAdsRevenueLogger::LogBannerShowSuccess(Parameters p) {
  Log(BANNER_SHOW_SUCCESS, std::move(p));
}
void FirebaseAdsRevenueLogger::LogMrecShowSuccess(Parameters p) {
  Log(MREC_SHOW_SUCCESS, std::move(p));
}
void FirebaseAdsRevenueLogger::LogInterShowSuccess(Parameters p) {
  Log(INTER_SHOW_SUCCESS, std::move(p));
}
void FirebaseAdsRevenueLogger::LogRewardedShowSuccess(Parameters p) {
  Log(REWARDED_SHOW_SUCCESS, std::move(p));
}
void FirebaseAdsRevenueLogger::LogRewardedInterShowSuccess(Parameters p) {
  Log(REWARDED_INTER_SHOW_SUCCESS, std::move(p));
}

}  // namespace VelmorFoundation::Ads
