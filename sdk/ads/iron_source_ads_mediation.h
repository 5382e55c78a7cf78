#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "sdk/ads/base_ads_mediation.h"

namespace platform {
class AttributionService;
}
namespace platform::ads::second {
class MediationAgent;
struct AdInfo;
struct ImpressionData;
}  // namespace platform::ads::second

namespace VelmorFoundation::Ads {

// The adapter over the second ad network, a mediation SDK: interstitials, rewarded ads (which
// the network keeps loaded by itself) and standard banners. A rewarded-interstitial show plays a
// rewarded ad; there is no MREC. Banners alternate between the adaptive and the standard size
// after failures, and every fifth standard-size load makes the next show fetch a fresh banner.
class IronSourceAdsMediation final : public BaseAdsMediation {
 public:
  IronSourceAdsMediation();
  ~IronSourceAdsMediation() override;

  bool IsInterstitialAvailable() const override;
  bool IsRewardedAdsAvailable() const override;
  bool IsRewardedInterstitialAvailable() const override { return false; }
  void Init() override;
  void InitInterstitial() override {}
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void InitRewardedAds() override {}
  void LoadRewardedAds() override {}
  void ShowRewardedAds(const std::string& placement) override;
  void ShowBanner(BannerPosition position) override;
  void ShowBanner(BannerPosition position, bool showCollapsibleBanner) override;
  void HideBanner() override;
  void DestroyBanner() override;
  void InitRewardedInterstitialAds() override {}
  void LoadRewardedInterstitial() override {}
  void ShowRewardedInterstitial(const std::string& placement) override;
  void ShowMrec(BannerPosition) override {}
  void HideMrec() override {}
  void SetUserConsent(bool consent) override;
  void OnApplicationPause(bool paused) override;

  bool isAdaptiveBanner() const { return _isAdaptiveBanner.load(); }
  bool needReload() const { return _needReload.load(); }
  int consecutiveNormalBanners() const { return _consecutiveNormalBanners.load(); }

 protected:
  std::string AdPlatform() const override { return "ironSource"; }

 private:
  void LoadBannerAt(bool top);
  void OnBannerLoaded();
  void OnBannerLoadFailed();
  void OnImpressionDataReady(const platform::ads::second::ImpressionData& data);
  // Outcome events are matched to the ad the last show request played: a repeated event, or
  // one of an earlier ad, is dropped so each show reports one outcome.
  bool ClaimOutcome(const platform::ads::second::AdInfo& info);
  bool ClaimReward(const platform::ads::second::AdInfo& info);

  platform::ads::second::MediationAgent& agent_;
  platform::AttributionService& attribution_;
  std::atomic<bool> _isBannerLoaded{false};
  std::atomic<bool> _isAdaptiveBanner{false};
  std::atomic<bool> _isBannerShowing{false};
  std::atomic<bool> _needReload{false};
  std::atomic<int> _consecutiveNormalBanners{0};

  std::mutex showMutex_;
  std::set<std::string> ended_;        // ads whose close or show failure was reported
  std::set<std::string> rewarded_;     // ads whose reward was reported
  std::set<std::string> voidRewards_;  // ads shown before the current rewarded show
  std::string lastOpenedRewarded_;
};

}  // namespace VelmorFoundation::Ads
