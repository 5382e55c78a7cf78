/*
 * Exercises GameController apart from level building: stored progress, the state machine, restarts
 * with the skip offer, timed notices, connectivity and application pauses. Tests act through the
 * same entry points as the game, such as button clicks, state changes and pause notifications, and
 * then check the store, the widgets and the captured log. Time moves only when a test runs frames
 * or seconds, so limits can be approached from both sides. Most tests call StartGame first to
 * reach WAITDRAW; those on stored values work without a built level.
 */
#include "game/flow/game_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "sdk/ads/app_open_ad_manager.h"
#include "tests/game/flow/game_flow_fixture.h"

namespace inkway::testing {
namespace {

using GameControllerTest = GameFlowTest;

// ---- stored progress ------------------------------------------------------------------------

TEST_F(GameControllerTest, FreshStoreGetsEveryDefault) {
  game_->CheckPlayerPref();
  const std::pair<const char*, int> expected[] = {
      {"level", 1},           {"playedLevel", 1},        {"coin", 0}, {"sound", 1}, {"vibrate", 1},
      {"total_inter_ads", 0}, {"total_rewarded_ads", 0}, {"rate", 0}};
  // HasKey shows that the default was really written. The fallback of -99 matches no expected
  // value, so a missing key cannot pass as a stored 0.
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(store_->HasKey(key)) << key;
    EXPECT_EQ(store_->GetInt(key, -99), value) << key;
  }
}

TEST_F(GameControllerTest, StoredLevelDecidesPlayedLevelAndNothingIsOverwritten) {
  store_->SetInt("level", 7);
  game_->CheckPlayerPref();
  // With no playedLevel stored, it is derived as level - 1, here 7 - 1 = 6.
  EXPECT_EQ(store_->GetInt("playedLevel"), 6);  // the next start of level 7 is not a restart

  // Now every value differs from what the defaults would give (6 for playedLevel, 1 for sound, 0
  // for coin), so a second check that overwrote anything would show.
  store_->SetInt("playedLevel", 9);
  store_->SetInt("sound", 0);
  store_->SetInt("coin", 250);
  game_->CheckPlayerPref();
  EXPECT_EQ(store_->GetInt("level"), 7);
  EXPECT_EQ(store_->GetInt("playedLevel"), 9);
  EXPECT_EQ(store_->GetInt("sound"), 0);
  EXPECT_EQ(store_->GetInt("coin"), 250);
}

TEST_F(GameControllerTest, LowestStoredLevelWithoutPlayedLevelDoesNotWrap) {
  // Deriving playedLevel as level - 1 would overflow at the smallest 32-bit value, so the result
  // has to stay at that minimum.
  store_->SetInt("level", std::numeric_limits<std::int32_t>::min());
  game_->CheckPlayerPref();
  EXPECT_EQ(store_->GetInt("playedLevel"), std::numeric_limits<std::int32_t>::min());
}

TEST_F(GameControllerTest, PropertiesGoToTheStoreOnEveryAccess) {
  game_->set_currentLevel(4);
  EXPECT_EQ(store_->GetInt("level"), 4);
  // A cached level would still read 4 here. Getters must go to the store each time, since other
  // systems write the same keys.
  store_->SetInt("level", 9);  // another system writes the key
  EXPECT_EQ(game_->currentLevel(), 9);

  store_->SetInt("total_inter_ads", 41);
  game_->PlusInterAds();
  EXPECT_EQ(store_->GetInt("total_inter_ads"), 42);
  EXPECT_TRUE(log_.Contains("GameAnalytics TotalInterAds 42"));
  game_->PlusRewardAds();
  EXPECT_EQ(game_->totalRewardedAds(), 1);

  // Copies the current level, 9, into playedLevel and reports it as level_max.
  game_->SetTrackLevelPlayed();
  EXPECT_EQ(store_->GetInt("playedLevel"), 9);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogFirebaseUserProperty level_max 9"));
}

// ---- state machine --------------------------------------------------------------------------

TEST_F(GameControllerTest, StatesGateTheButtons) {
  StartGame();
  EXPECT_TRUE(log_.Contains("Change game state: WAITDRAW"));
  EXPECT_FALSE(log_.Contains("Change game state: LOADING"));
  // After a build all three respond.
  EXPECT_TRUE(game_->screens.restartButton->interactable());
  EXPECT_TRUE(game_->screens.shopButton->interactable());
  EXPECT_TRUE(game_->screens.settingButton->interactable());

  int plays = 0;
  // OnPlay belongs to the class, not to one controller, and this subscriber refers to a local
  // variable. The list must be empty again before the test ends, which is checked after the change
  // to POPUP.
  GameController::OnPlay.Subscribe([&plays] { ++plays; });
  game_->set_state(GameState::PLAY);
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(game_->screens.restartButton->interactable());
  EXPECT_FALSE(game_->screens.shopButton->interactable());
  EXPECT_FALSE(game_->screens.settingButton->interactable());

  game_->set_state(GameState::POPUP);
  EXPECT_TRUE(GameController::OnPlay.empty());
  EXPECT_FALSE(game_->screens.restartButton->interactable());
  EXPECT_EQ(game_->state(), GameState::POPUP);
}

TEST_F(GameControllerTest, EndgameAndUndefinedStatesAreRefused) {
  StartGame();
  game_->set_state(GameState::PLAY);
  // 9 stands for a value outside the named states: it is refused like ENDGAME and logged as a
  // plain number. A refused state leaves the current one, PLAY, in place.
  for (GameState refused : {GameState::ENDGAME, static_cast<GameState>(9)}) {
    game_->set_state(refused);
    EXPECT_EQ(game_->state(), GameState::PLAY);
  }
  EXPECT_EQ(log_.Count("Recheck game state please: ENDGAME"), 1);
  EXPECT_EQ(log_.Count("Recheck game state please: 9"), 1);
}

TEST_F(GameControllerTest, LoseRestartsWithoutConfirmationAndRebuilds) {
  StartGame();
  game_->set_state(GameState::PLAY);
  game_->set_state(GameState::LOSE);
  EXPECT_EQ(game_->currentFailedAttemp(), 1);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogLevelFailed 1"));
  EXPECT_FALSE(log_.Contains("InterstitialAdsSuccess"));  // no ad loaded: rebuilt at once
  EXPECT_FALSE(game_->isPlayAds());
  EXPECT_FALSE(game_->screens.AdsCoverPanel->activeSelf());
  // Drops the earlier log lines, so what is captured from here on belongs to the rebuild.
  log_.Clear();
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_EQ(LevelsOnScreen(), 1);
}

// ---- restarts and the skip offer ---------------------------------------------------------

TEST_F(GameControllerTest, SkipOfferComesWithTheThirdRestartAndNoHidesIt) {
  StartGame();
  // A restart from the button has to be confirmed before the level is rebuilt, unlike a loss,
  // which restarts by itself.
  auto restart_by_button = [&] {
    game_->screens.restartButton->onClick.Invoke();
    Confirm();
    ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  };
  auto lose = [&] {
    game_->set_state(GameState::PLAY);
    game_->set_state(GameState::LOSE);
    ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  };
  // Losses and button restarts share one counter: loss 1, restart 2, loss 3. The offer is still
  // hidden at 2 and appears at 3.
  lose();
  restart_by_button();
  EXPECT_FALSE(game_->screens.PanelSkipLevel->activeSelf());
  lose();
  EXPECT_TRUE(game_->screens.PanelSkipLevel->activeSelf());
  EXPECT_EQ(game_->currentFailedAttemp(), 3);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick maingame button_restart"));

  // Refusing the offer sets the counter back to 0, so it takes three more restarts to bring it
  // back: two keep the panel hidden and the third shows it.
  game_->screens.btnNoSkipLevel->onClick.Invoke();
  EXPECT_FALSE(game_->screens.PanelSkipLevel->activeSelf());
  EXPECT_EQ(game_->currentFailedAttemp(), 0);
  restart_by_button();
  restart_by_button();
  EXPECT_FALSE(game_->screens.PanelSkipLevel->activeSelf());
  restart_by_button();
  EXPECT_TRUE(game_->screens.PanelSkipLevel->activeSelf());
}

TEST_F(GameControllerTest, SkipWithoutRewardedAdShowsTheNoAdsNotice) {
  StartGame();
  // Sets the counter straight to the value at which the skip is offered, which saves playing
  // through three restarts.
  game_->set_currentFailedAttemp(3);
  game_->screens.btnSkipLevel->onClick.Invoke();
  EXPECT_TRUE(game_->screens.noAdsAvailableText->gameObject().activeSelf());
  EXPECT_EQ(game_->currentFailedAttemp(), 3);  // counter and panel stay
  EXPECT_TRUE(game_->screens.PanelSkipLevel->activeSelf());
  EXPECT_EQ(game_->state(), GameState::WAITDRAW);
}

TEST_F(GameControllerTest, SkipOutcomeWinsWhateverItsArgument) {
  StartGame();
  // The false pass matters most: raising this event means a win even when its argument says no.
  // Starting from level 1, the two wins lead to level 3.
  for (bool granted : {true, false}) {
    game_->set_currentFailedAttemp(3);
    game_->onSucessSkipLevelAds.Raise(granted);
    EXPECT_FALSE(game_->screens.PanelSkipLevel->activeSelf());
    EXPECT_EQ(game_->state(), GameState::WIN);
    ASSERT_TRUE(DeclineToNextLevel());
  }
  EXPECT_EQ(store_->GetInt("level"), 3);  // each win moved on one level
}

// ---- notices, confetti, connectivity ------------------------------------------------------

TEST_F(GameControllerTest, NoticeShowsOnceForOneFullPeriod) {
  game_->initGameController();
  engine::GameObject& notice = game_->screens.noAdsAvailableText->gameObject();
  // Five calls 0.2 s apart take one second in all. If each call restarted the period, the notice
  // would last until 0.8 + 3.0 = 3.8 s and would still be showing at the check after 3.1 s.
  for (int i = 0; i < 5; ++i) {
    game_->OnNoAdsAvailable();
    RunSeconds(0.2);
  }
  EXPECT_TRUE(notice.activeSelf());
  RunSeconds(3.0 - 1.0 - 0.1);  // the period runs from the first call
  EXPECT_TRUE(notice.activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_FALSE(game_->isCDNoAdsAvailable);
  // The other notice is independent.
  EXPECT_FALSE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  game_->OnFailedAdsText();
  EXPECT_TRUE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(GameControllerTest, ConfettiCalledTwiceStartsOneRun) {
  game_->FireConfettiesOnScreen();
  game_->FireConfettiesOnScreen();
  RunSeconds(0.9);
  EXPECT_FALSE(game_->screens.screenConfetties[0]->isPlaying());  // one real second first
  // At 1.1 s only the first confetti plays; the others follow one after another, and by 2.6 s all
  // are playing and the run has cleared its flag.
  RunSeconds(0.2);
  EXPECT_TRUE(game_->screens.screenConfetties[0]->isPlaying());
  EXPECT_FALSE(game_->screens.screenConfetties[1]->isPlaying());
  RunSeconds(1.5);
  EXPECT_FALSE(game_->isFiredConfetties);
  // Each confetti is stopped by hand, so that any found playing later could only have been started
  // by a second run.
  for (auto& confetti : game_->screens.screenConfetties) {
    EXPECT_TRUE(confetti->isPlaying());
    confetti->Stop(true);
  }
  RunSeconds(3.0);  // a second run would start them again
  for (auto& confetti : game_->screens.screenConfetties) EXPECT_FALSE(confetti->isPlaying());
}

TEST_F(GameControllerTest, ConnectivityIsCheckedEveryTenSeconds) {
  // Goes offline before the controller starts, because the first check happens during
  // initGameController and shows the panel at once.
  engine_.app().SetReachabilityOverride(false);
  game_->initGameController();
  EXPECT_TRUE(game_->screens.NoInternetPanel->activeSelf());
  engine_.app().SetReachabilityOverride(true);
  // Being online again is noticed only at the next check: the panel is still up at 9.9 s and gone
  // at 10.1 s.
  RunSeconds(9.9);
  EXPECT_TRUE(game_->screens.NoInternetPanel->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(game_->screens.NoInternetPanel->activeSelf());
}

TEST_F(GameControllerTest, NoInternetAtHandOverBuildsNothing) {
  engine_.app().SetReachabilityOverride(false);
  game_->initGameController();
  // The connection is checked again at the hand-over to the build. Without one the state stays
  // LOADING and no level appears, even after ten frames.
  game_->OnStateLoading();
  RunFrames(10);
  EXPECT_TRUE(log_.Contains("Failed to connect internet OnStateLoading"));
  EXPECT_EQ(LevelsOnScreen(), 0);
  EXPECT_EQ(game_->state(), GameState::LOADING);
  EXPECT_TRUE(game_->shouldShowResumeAds);
}

// ---- application pause --------------------------------------------------------------------

TEST_F(GameControllerTest, ResumeAfterShortPauseNeedsNoAd) {
  StartGame();
  auto* ads = VelmorFoundation::Ads::AppOpenAdManager::Instance();
  // The ad manager is reached through a shared instance, so requests are compared with the count
  // taken here instead of with zero.
  const int before = ads->showRequests();
  engine_.app().NotifyPause(true);
  EXPECT_EQ(engine_.time().time_scale(), 0.f);
  // The pause is measured although the time scale is 0 meanwhile. Nine seconds stay under the
  // limit; the next test shows that ten reach it.
  RunSeconds(9.0);
  engine_.app().NotifyPause(false);
  EXPECT_EQ(ads->showRequests(), before);
  EXPECT_EQ(engine_.time().time_scale(), 1.f);
  EXPECT_EQ(game_->timePauseApp, 0.f);
}

TEST_F(GameControllerTest, ResumeAfterLongPauseAsksForAnAppOpenAd) {
  StartGame();
  auto* ads = VelmorFoundation::Ads::AppOpenAdManager::Instance();
  const int before = ads->showRequests();
  engine_.app().NotifyPause(true);
  // Exactly 10 seconds already counts as a long pause, so the limit itself is included.
  RunSeconds(10.0);
  engine_.app().NotifyPause(false);
  EXPECT_EQ(ads->showRequests(), before + 1);
  // No ad is loaded, so the finish action ran and the game runs again.
  EXPECT_EQ(engine_.time().time_scale(), 1.f);

  game_->set_isPlayAds(true);  // an ad is playing: never an app-open ad on top
  engine_.app().NotifyPause(true);
  // Twelve seconds is well over the limit, so only the ad that is playing can hold the request
  // back. The time scale must still return to 1 on this path.
  RunSeconds(12.0);
  engine_.app().NotifyPause(false);
  EXPECT_EQ(ads->showRequests(), before + 1);
  EXPECT_EQ(engine_.time().time_scale(), 1.f);
}

}  // namespace
}  // namespace inkway::testing
