/*
 * Runs an interstitial request from the interval check to the closing callbacks. Show either hands
 * the ad to the mediation controller, whose result returns through OnInterstitialFinished, or
 * finishes at once. All instances share s_lastShown, so an ad shown by one delays the others.
 */
#include "sdk/ads/base_show_interstitial_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/builtin_analytics.h"

namespace VelmorFoundation::Ads {

std::atomic<std::int64_t> BaseShowInterstitialController::s_lastShown{0};

std::int64_t BaseShowInterstitialController::NowSeconds() const {
  return engine().clock().UnixMillis() / 1000;
}

bool BaseShowInterstitialController::ShouldShowInterstitial() const {
  // The absolute value lets a clock set back count as elapsed time. With an interval of 30, a
  // distance of 30 still refuses and 31 allows.
  const float since = std::fabs(static_cast<float>(NowSeconds() - s_lastShown.load()));
  return since > static_cast<float>(MinShowIntervalInSeconds());
}

void BaseShowInterstitialController::Show() {
  AdsMediationController* ads = AdsMediationController::Instance();
  const bool shouldShow = ShouldShowInterstitial();
  if (shouldShow && ads->IsInterstitialAvailable()) {
    OnPreAdsShowing();
    LogWillShowInterstitialAds(true, true);
    // The component may be destroyed while the ad is up; the reference then tests false and the
    // result is dropped.
    engine::Ref<BaseShowInterstitialController> self(this);
    ads->ShowInterstitial(_placement, [self](bool success) {
      if (self) self->OnInterstitialFinished(success);
    });
    return;
  }
  LogWillShowInterstitialAds(shouldShow, false);
  _onFinished.Invoke();
  OnPostAdsShowing();
  OnCannotShowAd();
}

void BaseShowInterstitialController::OnInterstitialFinished(bool success) {
  if (success) {
    // Only a success restarts the interval, so a failed show may be retried at once.
    s_lastShown.store(NowSeconds());
  } else {
    OnCannotShowAd();
  }
  InvokeOnAdFinished();
}

void BaseShowInterstitialController::InvokeOnAdFinished() {
  _onFinished.Invoke();
  OnPostAdsShowing();
}

void BaseShowInterstitialController::LogWillShowInterstitialAds(bool shouldShow, bool hasAds) {
  BuiltinAnalytics::LogWillShowInterstitialAds(
      shouldShow, hasAds, AdsMediationController::Instance()->LoadedInterstitialNetwork(),
      _placement, GetWillShowInterstitialAdsExtrasParameters());
}

}  // namespace VelmorFoundation::Ads
