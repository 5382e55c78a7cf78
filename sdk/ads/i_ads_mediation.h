/*
 * Declares the calls for preparing, checking, loading and showing ads, so callers need not know
 * which network is behind them.
 */
#pragma once

#include <string>

#include "sdk/ads/banner_position.h"

namespace VelmorFoundation::Ads {

// What every ad network adapter offers the mediation controller.
class IAdsMediation {
 public:
  // Virtual so that deleting an adapter through this interface runs the adapter's own destructor.
  virtual ~IAdsMediation() = default;

  virtual void Init() = 0;
  virtual void InitInterstitial() = 0;
  virtual bool IsInterstitialAvailable() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void InitRewardedAds() = 0;
  virtual bool IsRewardedAdsAvailable() const = 0;
  virtual void LoadRewardedAds() = 0;
  virtual void ShowRewardedAds(const std::string& placement) = 0;
  virtual void ShowBanner(BannerPosition position) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace VelmorFoundation::Ads
