#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/reflection/bound_event.h"
#include "sdk/foundation/firebase/firebase_event.h"

namespace VelmorFoundation::Ads {

// Listeners of a rewarded ad's close; the argument says whether the reward was earned.
class OnRewardedClosedEvent : public engine::CallbackList<bool> {};

// A screen's rewarded-ad flow. Every path ends in OnPostAdsShowing and exactly one of the
// not-available, failed-to-show or closed events.
class BaseShowRewardedController : public engine::Component {
 public:
  std::string _placement;
  engine::BoundEvent _onRewardedAdsNotAvailable;
  engine::BoundEvent _onRewardedAdsStart;
  engine::BoundEvent _onRewardedAdsFailedToShow;
  OnRewardedClosedEvent _onRewardedAdsClosed;

  void SetPlacement(std::string placement) { _placement = std::move(placement); }
  virtual void Show();

 protected:
  virtual std::optional<std::vector<Firebase::Parameter>> GetWillShowRewardedAdsExtrasParameters()
      const {
    return std::nullopt;
  }
  virtual void InvokeOnRewardedAdsNotAvailable();
  virtual void InvokenOnRewardedAdsClosed(bool success);
  virtual void OnPreAdsShowing() = 0;
  virtual void OnPostAdsShowing() = 0;
  virtual void OnNoInternetConnection() = 0;

  void InvokeOnRewardedAdsStart() { _onRewardedAdsStart.Invoke(); }
  void InvokeOnRewaredAdsFailedToShow();

 private:
  void LogWillShowRewarededAds(bool hasAds);
};

}  // namespace VelmorFoundation::Ads
