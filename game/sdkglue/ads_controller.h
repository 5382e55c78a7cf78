#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace inkway {

class FullscreenAds;

// The game's ad rules: every full-screen ad the game asks for goes through here. Interstitials
// are paced by "show_interstitial_ads_interval" and never shown on level 1; a rewarded ad pays
// only after "min_time_view_rewarded_ads" seconds from the request. While a request runs the
// audio is muted and the ads cover is up; both are restored before the caller's outcome runs
// (after a granted reward: right after it). Shown and granted ads are counted.
//
// One request at a time: a request made while another one waits for its ad fails at once and
// leaves the first one's callbacks, cover and mute alone.
class AdsController : public engine::Component {
 public:
  using Action = std::function<void()>;
  // lastShown before any interstitial closed: every first interstitial passes the pacing rule.
  static constexpr std::int64_t kNeverShown = std::numeric_limits<std::int64_t>::min();

  bool isRewardedAdsRunning = false;
  // Local wall-clock milliseconds at which the last interstitial closed.
  std::int64_t lastShown = kNeverShown;
  // Real seconds since start-up at which the current rewarded request began.
  float timeStartRewardedAds = 0.f;

  // Exactly one of the two actions runs, later or at once.
  void ShowInterAds(const std::string& placement, Action successAction, Action failAction);
  // Exactly one of the three actions runs: success (the reward is granted), fail (no ad could
  // be shown), fail-watch (an ad ran but the reward is not granted).
  void ShowRewardedAds(const std::string& placement, Action successAction, Action failAction,
                       Action failWatchAction);

  // The ads SDK the rules ask; the mediation controller unless replaced.
  FullscreenAds& mediation() const;
  void set_mediation(FullscreenAds* ads) { mediation_ = ads; }
  // An ad was asked of the SDK and its outcome has not arrived yet.
  bool requestPending() const { return pending_; }

  static void Reflect(engine::TypeBuilder<AdsController>&) {}

 private:
  bool ShouldShowInterstial() const;
  bool ShouldClaimableReward() const;
  std::int64_t LocalNowMillis() const;
  bool InternetAvailable() const;
  // Mutes the audio and raises the ads cover / restores both.
  void CoverAndMute();
  void Uncover();
  void OnInterstitialResult(bool shown, const Action& success, const Action& fail);
  void OnRewardedResult(bool gotRewarded, const Action& success, const Action& failWatch);
  void OnRewardedShowFailed(const Action& fail);

  FullscreenAds* mediation_ = nullptr;
  bool pending_ = false;
};

}  // namespace inkway
