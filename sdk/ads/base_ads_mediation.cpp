/*
 * Keeps the placements of show requests and turns them into the parameters of show-success events.
 * Setters write a placement before the network reports back, and the log methods read it when the
 * ad has shown. Both sides lock placementMutex_ only while copying a string, so it is never held
 * during a logging call.
 */
#include "sdk/ads/base_ads_mediation.h"

#include "sdk/ads/firebase_ads_revenue_logger.h"

namespace VelmorFoundation::Ads {

BaseAdsMediation::BaseAdsMediation() = default;
BaseAdsMediation::~BaseAdsMediation() = default;

// Returns a copy made under the lock, so a later show request cannot change the text while the
// caller uses it.
std::optional<std::string> BaseAdsMediation::CurrentInterPlacement() const {
  std::lock_guard lock(placementMutex_);
  return _currentInterPlacement;
}
std::optional<std::string> BaseAdsMediation::CurrentRewardedPlacement() const {
  std::lock_guard lock(placementMutex_);
  return _currentRewardedPlacement;
}
std::optional<std::string> BaseAdsMediation::CurrentRewardedInterPlacement() const {
  std::lock_guard lock(placementMutex_);
  return _currentRewardedInterPlacement;
}
// Replaces the earlier placement, so an event logged afterwards carries the newest request's.
void BaseAdsMediation::SetCurrentInterPlacement(const std::string& placement) {
  std::lock_guard lock(placementMutex_);
  _currentInterPlacement = placement;
}
void BaseAdsMediation::SetCurrentRewardedPlacement(const std::string& placement) {
  std::lock_guard lock(placementMutex_);
  _currentRewardedPlacement = placement;
}
void BaseAdsMediation::SetCurrentRewardedInterPlacement(const std::string& placement) {
  std::lock_guard lock(placementMutex_);
  _currentRewardedInterPlacement = placement;
}

std::vector<Firebase::Parameter> BaseAdsMediation::GatherAdShowParameters(
    const std::optional<std::string>& placement) const {
  // AdPlatform() is virtual, so each adapter's events carry its own platform name.
  return {Firebase::Parameter("ad_platform", AdPlatform()),
          Firebase::Parameter("placement", placement.value_or(""))};
}

void BaseAdsMediation::LogBannerShowSuccessEvent() {
  std::string placement;
  {
    // The inner block ends the lock before the logger is called.
    std::lock_guard lock(placementMutex_);
    placement = _currentBannerPlacement;
  }
  FirebaseAdsRevenueLogger::LogBannerShowSuccess(GatherAdShowParameters(placement));
}
void BaseAdsMediation::LogMrecShowSuccessEvent() {
  std::string placement;
  {
    std::lock_guard lock(placementMutex_);
    placement = _currentMrecPlacement;
  }
  FirebaseAdsRevenueLogger::LogMrecShowSuccess(GatherAdShowParameters(placement));
}
void BaseAdsMediation::LogInterShowSuccessEvent() {
  // The getter takes the lock itself; holding the non-recursive mutex here as well would deadlock.
  FirebaseAdsRevenueLogger::LogInterShowSuccess(GatherAdShowParameters(CurrentInterPlacement()));
}
void BaseAdsMediation::LogRewardedShowSuccessEvent() {
  FirebaseAdsRevenueLogger::LogRewardedShowSuccess(
      GatherAdShowParameters(CurrentRewardedPlacement()));
}
void BaseAdsMediation::LogRewardedInterShowSuccessEvent() {
  FirebaseAdsRevenueLogger::LogRewardedInterShowSuccess(
      GatherAdShowParameters(CurrentRewardedInterPlacement()));
}

}  // namespace VelmorFoundation::Ads
