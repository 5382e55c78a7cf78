/*
 * Runs one rewarded-ad attempt and tells the screen how it went. Show checks reachability, then
 * availability, and either raises the not-available event or hands two callbacks to the mediation
 * controller. Those callbacks raise the failed or closed event, and each outcome helper raises its
 * event before calling OnPostAdsShowing.
 */
#include "sdk/ads/base_show_rewarded_controller.h"

#include "engine/core/engine.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/builtin_analytics.h"

namespace VelmorFoundation::Ads {

void BaseShowRewardedController::Show() {
  AdsMediationController* ads = AdsMediationController::Instance();
  // Read before the reachability test so that the offline path can still log whether an ad was
  // loaded.
  const bool hasAds = ads->IsRewardedAvailable();
  if (!engine().app().InternetReachable()) {
    InvokeOnRewardedAdsNotAvailable();
    LogWillShowRewarededAds(hasAds);
    OnNoInternetConnection();
    return;
  }
  if (!hasAds) {
    LogWillShowRewarededAds(false);
    InvokeOnRewardedAdsNotAvailable();
    return;
  }
  OnPreAdsShowing();
  InvokeOnRewardedAdsStart();
  LogWillShowRewarededAds(true);
  engine::Ref<BaseShowRewardedController> self(this);
  // The callbacks may run after Show has returned, so each tests its captured Ref before touching
  // the controller.
  ads->ShowRewardedAds(
      _placement,
      [self] {
        if (self) self->InvokeOnRewaredAdsFailedToShow();
      },
      [self](bool success) {
        if (self) self->InvokenOnRewardedAdsClosed(success);
      });
}

void BaseShowRewardedController::InvokeOnRewardedAdsNotAvailable() {
  _onRewardedAdsNotAvailable.Invoke();
  OnPostAdsShowing();
}

void BaseShowRewardedController::InvokenOnRewardedAdsClosed(bool success) {
  _onRewardedAdsClosed.Raise(success);
  OnPostAdsShowing();
}

void BaseShowRewardedController::InvokeOnRewaredAdsFailedToShow() {
  _onRewardedAdsFailedToShow.Invoke();
  OnPostAdsShowing();
}

void BaseShowRewardedController::LogWillShowRewarededAds(bool hasAds) {
  BuiltinAnalytics::LogWillShowRewardedAds(
      hasAds, AdsMediationController::Instance()->LoadedRewardedNetwork(), _placement,
      GetWillShowRewardedAdsExtrasParameters());
}

}  // namespace VelmorFoundation::Ads
