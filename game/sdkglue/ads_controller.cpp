/*
 * Runs full-screen ads one at a time and tells the caller how each ended through the actions it
 * passed in. A request covers and mutes the game, hands callbacks to the mediation, and finishes
 * in a result handler that lifts the cover and runs one action. The flag pending_ is set from the
 * hand-over until the result and makes any further request fail at once. Interstitials are also
 * held back by a minimum interval and by the player's level, while a rewarded ad pays only after a
 * minimum viewing time.
 */
#include "game/sdkglue/ads_controller.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/ads_flow.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/sdkglue/remote_config_manager.h"

namespace inkway {
namespace {

void Run(const AdsController::Action& action) {
  // Callers may leave out an action; calling an empty one would throw.
  if (action) action();
}

}  // namespace

FullscreenAds& AdsController::mediation() const {
  return mediation_ != nullptr ? *mediation_ : MediationFullscreenAds();
}

std::int64_t AdsController::LocalNowMillis() const {
  const engine::Clock& clock = engine().clock();
  const std::int64_t now = clock.UnixMillis();
  // Shifts UTC by the zone's offset: 420 minutes adds 25,200,000 ms. lastShown is taken from this
  // same method, so the two can be subtracted.
  return now + std::int64_t{clock.UtcOffsetMinutes(now)} * 60'000;
}

bool AdsController::InternetAvailable() const {
  return engine().app().InternetReachable();
}

bool AdsController::ShouldShowInterstial() const {
  if (lastShown == kNeverShown) return true;
  // A clock set backwards counts as elapsed time too.
  const double seconds =
      std::fabs(static_cast<double>(LocalNowMillis()) - static_cast<double>(lastShown)) / 1000.0;
  // The comparison is strict: with an interval of 30, exactly 30.0 seconds is still too soon.
  return seconds > static_cast<double>(RemoteConfigManager::InterstitialIntervalSeconds());
}

bool AdsController::ShouldClaimableReward() const {
  // Without a running rewarded ad the start time means nothing, so OnRewardedResult must ask
  // before it clears this flag.
  if (!isRewardedAdsRunning) return false;
  const double now = engine().time().realtime_since_startup();
  const float minimum = static_cast<float>(RemoteConfigManager::MinRewardedViewSeconds());
  // The start is kept as a float: a millisecond of rounding is not a shorter view.
  constexpr double kRounding = 1e-3;
  return now + kRounding >= static_cast<double>(timeStartRewardedAds + minimum);
}

void AdsController::CoverAndMute() {
  AdsFlow* game = AdsFlow::Current();
  if (game == nullptr) return;
  game->TempMuteAudio();
  game->set_isPlayAds(true);
}

void AdsController::Uncover() {
  AdsFlow* game = AdsFlow::Current();
  if (game == nullptr) return;
  game->ReturnFromTempMuteAudio();
  game->set_isPlayAds(false);
}

// ---- interstitials -----------------------------------------------------------------------

void AdsController::ShowInterAds(const std::string& placement, Action successAction,
                                 Action failAction) {
  if (pending_) {
    engine::Log::Warning("Interstitial " + placement + " refused: another ad is still running");
    // Only the action runs here. The cover belongs to the ad already running, and lifting it would
    // expose the game beneath that ad.
    Run(failAction);
    return;
  }
  CoverAndMute();
  bool success = false;
  if (mediation().IsInterstitialAvailable() && ShouldShowInterstial()) {
    const AdsFlow* game = AdsFlow::Current();
    // Beyond level 1 the ad is shown. Otherwise the request counts as a success without an ad, and
    // neither lastShown nor the ad count changes. An unavailable ad or a too recent one skips this
    // block and ends in failAction, on level 1 as well.
    if (game != nullptr && game->currentLevel() > 1) {
      GameAnalytics::ShowInterstitialAds(InternetAvailable(), placement);
      CoverAndMute();
      // Set before the call, so that a result delivered from inside ShowInterstitial is not
      // followed by pending_ turning true again.
      pending_ = true;
      const engine::Ref<AdsController> self(this);
      mediation().ShowInterstitial(placement, [self, successAction = std::move(successAction),
                                               failAction = std::move(failAction)](bool shown) {
        if (self) self->OnInterstitialResult(shown, successAction, failAction);
      });
      return;
    }
    engine::Log::Info("Show some mercy on level 1 player. NO ADS !!!");
    success = true;
  }
  Uncover();
  Run(success ? successAction : failAction);
}

void AdsController::OnInterstitialResult(bool shown, const Action& success, const Action& fail) {
  pending_ = false;
  if (shown) {
    // The interval runs from the result of a shown ad, not from the request; a failed one leaves
    // it untouched.
    lastShown = LocalNowMillis();
    if (AdsFlow* game = AdsFlow::Current()) game->PlusInterAds();
  }
  // The cover is lifted before the action runs, so an action that starts another ad keeps that
  // ad's cover.
  Uncover();
  Run(shown ? success : fail);
}

// ---- rewarded ads ------------------------------------------------------------------------

void AdsController::ShowRewardedAds(const std::string& placement, Action successAction,
                                    Action failAction, Action failWatchAction) {
  if (pending_) {
    engine::Log::Warning("Rewarded ad " + placement + " refused: another ad is still running");
    Run(failAction);
    return;
  }
  // Reported before availability is known, so requests that find no ad are counted too;
  // interstitials are reported only when one is about to be shown.
  GameAnalytics::ShowRewardedAds(InternetAvailable(), placement);
  CoverAndMute();
  isRewardedAdsRunning = true;
  if (!mediation().IsRewardedAvailable()) {
    OnRewardedShowFailed(failAction);
    return;
  }
  // The minimum viewing time is measured from here, just before the mediation is asked to show the
  // ad.
  timeStartRewardedAds = static_cast<float>(engine().time().realtime_since_startup());
  pending_ = true;
  const engine::Ref<AdsController> self(this);
  mediation().ShowRewardedAds(
      placement,
      [self, failAction = std::move(failAction)] {
        if (self) self->OnRewardedShowFailed(failAction);
      },
      [self, successAction = std::move(successAction),
       failWatchAction = std::move(failWatchAction)](bool gotRewarded) {
        if (self) self->OnRewardedResult(gotRewarded, successAction, failWatchAction);
      });
}

// Serves both an ad that was not available and one the mediation failed to show. All state is
// reset before the action runs, so the action may request an ad again.
void AdsController::OnRewardedShowFailed(const Action& fail) {
  pending_ = false;
  Uncover();
  isRewardedAdsRunning = false;
  Run(fail);
}

void AdsController::OnRewardedResult(bool gotRewarded, const Action& success,
                                     const Action& failWatch) {
  pending_ = false;
  // The reward is paid while the cover is still up; the cover comes down right after.
  if (gotRewarded && ShouldClaimableReward()) {
    Run(success);
    if (AdsFlow* game = AdsFlow::Current()) game->PlusRewardAds();
  } else {
    Run(failWatch);
  }
  Uncover();
  isRewardedAdsRunning = false;
}

}  // namespace inkway
