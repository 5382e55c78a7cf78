#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflection/bound_event.h"
#include "sdk/foundation/firebase/firebase_event.h"

namespace VelmorFoundation::Ads {

// A screen's interstitial flow: shows one at most once per minimum interval (shared by every
// instance) and always ends in `_onFinished` and OnPostAdsShowing.
class BaseShowInterstitialController : public engine::Component {
 public:
  engine::BoundEvent _onFinished;
  std::string _placement;

  void SetPlacement(std::string placement) { _placement = std::move(placement); }
  virtual bool ShouldShowInterstitial() const;
  void Show();

  // Unix seconds (UTC) of the last interstitial that closed normally; 0 at start.
  static std::int64_t LastShown() { return s_lastShown.load(); }
  static void ResetLastShownForTests() { s_lastShown.store(0); }

 protected:
  virtual std::int64_t MinShowIntervalInSeconds() const = 0;
  virtual std::optional<std::vector<Firebase::Parameter>>
  GetWillShowInterstitialAdsExtrasParameters() const {
    return std::nullopt;
  }
  virtual void OnPreAdsShowing() = 0;
  virtual void OnPostAdsShowing() = 0;
  virtual void OnCannotShowAd() {}

 private:
  void LogWillShowInterstitialAds(bool shouldShow, bool hasAds);
  void OnInterstitialFinished(bool success);
  void InvokeOnAdFinished();
  std::int64_t NowSeconds() const;

  static std::atomic<std::int64_t> s_lastShown;
};

}  // namespace VelmorFoundation::Ads
