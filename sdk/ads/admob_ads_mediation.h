#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/base_ads_mediation.h"

namespace platform {
class AttributionService;
}
namespace platform::ads::first {
class MobileAds;
class BannerView;
class FullscreenAd;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct AdValue;
}  // namespace platform::ads::first

namespace VelmorFoundation::Ads {

// The adapter over the first ad network: one network ad object per format, interstitial and
// rewarded loads held until the network has initialised, collapsible-banner extras on every
// banner request, and every paid event reported as attribution revenue and "ad_impression".
class AdmobAdsMediation final : public BaseAdsMediation {
 public:
  AdmobAdsMediation();
  ~AdmobAdsMediation() override;

  bool IsInterstitialAvailable() const override;
  bool IsRewardedAdsAvailable() const override;
  bool IsRewardedInterstitialAvailable() const override;
  void Init() override;
  void InitInterstitial() override {}
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void InitRewardedAds() override {}
  void LoadRewardedAds() override;
  void ShowRewardedAds(const std::string& placement) override;
  void ShowBanner(BannerPosition position) override;
  void ShowBanner(BannerPosition position, bool showCollapsibleBanner) override;
  void HideBanner() override;
  void DestroyBanner() override;
  void InitRewardedInterstitialAds() override {}
  void LoadRewardedInterstitial() override;
  void ShowRewardedInterstitial(const std::string& placement) override;
  void ShowMrec(BannerPosition position) override;
  void HideMrec() override;

  // The network's fixed position for a banner position (larger values: centre).
  static int ConvertPosition(BannerPosition src);
  std::shared_ptr<platform::ads::first::BannerView> bannerView() const;
  std::shared_ptr<platform::ads::first::BannerView> mrecBannerView() const;
  std::string currentCollapsibleUUID() const;
  bool isInitialized() const { return isInitialized_.load(); }

 protected:
  std::string AdPlatform() const override { return "admob"; }

 private:
  void InitAdsFormats();
  void RunWhenInitialized(std::function<void()> load);
  void RequestInterstitial();
  void RequestRewarded();
  void LoadBanner(BannerPosition position);
  void LoadMrec(BannerPosition position);
  void ReportPaid(const std::string& adFormat, const platform::ads::first::AdValue& value,
                  const std::optional<std::string>& placement);
  std::int64_t NowSeconds() const;

  platform::ads::first::MobileAds& sdk_;
  platform::AttributionService& attribution_;

  // Network callbacks replace the ad objects on the SDK's thread while shows read them on the
  // main thread: one lock guards the handles and the banner bookkeeping.
  mutable std::mutex mutex_;
  std::shared_ptr<platform::ads::first::BannerView> bannerView_;
  std::shared_ptr<platform::ads::first::BannerView> mrecBannerView_;
  std::shared_ptr<platform::ads::first::InterstitialAd> interstitialAd_;
  std::shared_ptr<platform::ads::first::RewardedAd> rewardedAd_;
  std::shared_ptr<platform::ads::first::RewardedInterstitialAd> rewardedInterstitialAd_;
  // The fullscreen ad shown last: its handlers keep it alive until it closes, so the adapter
  // destroys it when it goes first.
  std::shared_ptr<platform::ads::first::FullscreenAd> onScreenAd_;
  bool isBannerLoaded_ = false;
  bool isMrecLoaded_ = false;
  BannerPosition currentMrecPosition_ = BannerPosition::Top;
  std::vector<std::function<void()>> pendingActions_;
  std::atomic<bool> isInitialized_{false};
  bool isBannerShowing_ = false;
  std::string currentCollapsibleUUID_;
  std::int64_t lastCollapsibleTimestamp_ = 0;
  std::vector<std::uint64_t> bannerHandlerKeys_;
  std::uint64_t mrecPaidKey_ = 0;
  // Rewards are matched to the show they belong to.
  std::atomic<std::uint64_t> showGeneration_{0};
};

// A random version-4 UUID in its canonical lowercase 36-character form.
std::string NewUuid();

}  // namespace VelmorFoundation::Ads
