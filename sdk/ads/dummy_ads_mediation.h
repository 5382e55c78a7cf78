/*
 * Implements the full adapter interface with empty bodies and fixed answers, so code that drives
 * an adapter runs unchanged without an ad network.
 */
#pragma once

#include "sdk/ads/base_ads_mediation.h"

namespace VelmorFoundation::Ads {

// The adapter for builds without ad networks: nothing is ever available and no operation
// raises an event.
class DummyAdsMediation : public BaseAdsMediation {
 public:
  bool IsInterstitialAvailable() const override { return false; }
  bool IsRewardedAdsAvailable() const override { return false; }
  bool IsRewardedInterstitialAvailable() const override { return false; }
  void Init() override {}
  void InitInterstitial() override {}
  void LoadInterstitial() override {}
  void ShowInterstitial(const std::string&) override {}
  void InitRewardedAds() override {}
  void LoadRewardedAds() override {}
  // A caller must ask IsRewardedAdsAvailable first, because waiting for a close or failure after
  // this call would never end. IronSourceAdsMediation differs: it raises display-failed when no ad
  // is ready.
  void ShowRewardedAds(const std::string&) override {}
  void ShowBanner(BannerPosition) override {}
  void ShowBanner(BannerPosition, bool) override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void InitRewardedInterstitialAds() override {}
  void LoadRewardedInterstitial() override {}
  void ShowRewardedInterstitial(const std::string&) override {}
  void ShowMrec(BannerPosition) override {}
  void HideMrec() override {}

 protected:
  std::string AdPlatform() const override { return "dummy"; }
};

}  // namespace VelmorFoundation::Ads
