#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/sdkglue/fullscreen_ads.h"

namespace inkway::testing {

// Fullscreen ads a test drives by hand: it says what is loaded, sees every show request, and
// later finishes the pending one the way the network would.
class ScriptedFullscreenAds final : public FullscreenAds {
 public:
  bool interstitialLoaded = true;
  bool rewardedLoaded = true;
  std::vector<std::string> shown;  // placements asked to show, in order

  bool IsInterstitialAvailable() override { return interstitialLoaded; }
  bool IsRewardedAvailable() override { return rewardedLoaded; }
  void ShowInterstitial(const std::string& placement, Finished onFinished) override {
    shown.push_back(placement);
    finished_ = std::move(onFinished);
    show_failed_ = nullptr;
  }
  void ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                       Finished onFinished) override {
    shown.push_back(placement);
    finished_ = std::move(onFinished);
    show_failed_ = std::move(onShowFailed);
  }

  bool pending() const { return static_cast<bool>(finished_); }
  // The pending ad closed: interstitial shown / rewarded with or without the reward earned.
  void Finish(bool result) { Take().first(result); }
  // The pending rewarded ad failed to display.
  void FailToShow() { Take().second(); }

 private:
  std::pair<Finished, std::function<void()>> Take() {
    auto taken = std::make_pair(std::move(finished_), std::move(show_failed_));
    finished_ = nullptr;
    show_failed_ = nullptr;
    return taken;
  }
  Finished finished_;
  std::function<void()> show_failed_;
};

}  // namespace inkway::testing
