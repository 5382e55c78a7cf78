#include "game/sdkglue/fullscreen_ads.h"

#include <utility>

#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {
namespace {

using VelmorFoundation::Ads::AdsMediationController;

// The SDK's mediation controller. A game running without the SDK (some tests) has no ad
// networks: nothing is loaded and a show request fails to display.
class SdkFullscreenAds final : public FullscreenAds {
 public:
  bool IsInterstitialAvailable() override {
    return HasAds() && AdsMediationController::Instance()->IsInterstitialAvailable();
  }
  bool IsRewardedAvailable() override {
    return HasAds() && AdsMediationController::Instance()->IsRewardedAvailable();
  }
  void ShowInterstitial(const std::string& placement, Finished onFinished) override {
    if (!HasAds()) {
      if (onFinished) onFinished(false);
      return;
    }
    AdsMediationController::Instance()->ShowInterstitial(placement, std::move(onFinished));
  }
  void ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                       Finished onFinished) override {
    if (!HasAds()) {
      if (onShowFailed) onShowFailed();
      return;
    }
    AdsMediationController::Instance()->ShowRewardedAds(placement, std::move(onShowFailed),
                                                        std::move(onFinished));
  }

 private:
  static bool HasAds() { return VelmorFoundation::SdkHost::IsBound(); }
};

}  // namespace

FullscreenAds& MediationFullscreenAds() {
  static SdkFullscreenAds ads;
  return ads;
}

}  // namespace inkway
