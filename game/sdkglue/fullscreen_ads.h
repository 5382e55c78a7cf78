#pragma once

#include <functional>
#include <string>

namespace inkway {

// What the game's ad rules need of the ads SDK: whether an interstitial or a rewarded ad is
// loaded, and the two show operations with their completion callbacks (main thread). The
// default instance forwards to the SDK's mediation controller; a test may hand the rules a
// scripted one instead.
class FullscreenAds {
 public:
  // true once the ad has closed (interstitial) or the reward was earned (rewarded).
  using Finished = std::function<void(bool)>;

  virtual ~FullscreenAds() = default;
  virtual bool IsInterstitialAvailable() = 0;
  virtual bool IsRewardedAvailable() = 0;
  // onFinished(true) after the interstitial closed, onFinished(false) when it failed to show.
  virtual void ShowInterstitial(const std::string& placement, Finished onFinished) = 0;
  // onShowFailed when the ad failed to show; otherwise onFinished(rewardEarned) after it closed.
  virtual void ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                               Finished onFinished) = 0;
};

// The SDK's mediation controller behind the FullscreenAds shape.
FullscreenAds& MediationFullscreenAds();

}  // namespace inkway
