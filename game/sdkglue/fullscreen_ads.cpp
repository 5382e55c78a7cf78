#include "game/sdkglue/fullscreen_ads.h"

#include <utility>

#include "game/flow/mediation_hooks.h"

namespace inkway {
namespace {

// Until the mediation controller serves interstitials and rewarded ads, nothing is ever loaded
// and a show request fails to display, as a network with no fill answers.
class SdkFullscreenAds final : public FullscreenAds {
 public:
  bool IsInterstitialAvailable() override { return false; }
  bool IsRewardedAvailable() override { return MediationIsRewardedAvailable(); }
  void ShowInterstitial(const std::string&, Finished onFinished) override {
    if (onFinished) onFinished(false);
  }
  void ShowRewardedAds(const std::string&, std::function<void()> onShowFailed, Finished) override {
    if (onShowFailed) onShowFailed();
  }
};

}  // namespace

FullscreenAds& MediationFullscreenAds() {
  static SdkFullscreenAds ads;
  return ads;
}

}  // namespace inkway
