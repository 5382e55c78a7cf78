#include "game/sdkglue/ads_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/game_flow_fixture.h"
#include "tests/game/sdkglue/scripted_fullscreen_ads.h"

namespace inkway::testing {
namespace {

// The ad rules on a game scene, with ads the test finishes by hand.
class AdsControllerTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    ads_ = shop_->adsController.get();
    ads_->set_mediation(&network_);
    store_->SetInt("level", 2);
  }

  struct Outcomes {
    int success = 0, fail = 0, failWatch = 0;
    bool coverDuringSuccess = false;
  };
  void Inter(const char* placement = "Restart") {
    ads_->ShowInterAds(
        placement, [this] { ++outcome_.success; }, [this] { ++outcome_.fail; });
  }
  void Rewarded(const char* placement = "Claim_Item") {
    ads_->ShowRewardedAds(
        placement,
        [this] {
          ++outcome_.success;
          outcome_.coverDuringSuccess = game_->isPlayAds();
        },
        [this] { ++outcome_.fail; }, [this] { ++outcome_.failWatch; });
  }
  // Cover down, nothing pending: every ad path ends here.
  void ExpectRestored() {
    EXPECT_FALSE(game_->isPlayAds());
    EXPECT_FALSE(game_->screens.AdsCoverPanel->activeSelf());
    EXPECT_FALSE(ads_->requestPending());
    EXPECT_FALSE(ads_->isRewardedAdsRunning);
    EXPECT_TRUE(LastMuteCallRestores());
  }
  // The audio is back: the latest temporary-mute call is a return from it.
  bool LastMuteCallRestores() const {
    const auto lines = log_.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if (it->text.find("ReturnFromTempMuteAudio") != std::string::npos) return true;
      if (it->text.find("TempMuteAudio") != std::string::npos) return false;
    }
    return false;
  }

  ScriptedFullscreenAds network_;
  AdsController* ads_ = nullptr;
  Outcomes outcome_;
};

TEST_F(AdsControllerTest, InterstitialsArePacedByTheIntervalFromTheLastClose) {
  Inter();
  ASSERT_TRUE(network_.pending());
  EXPECT_TRUE(game_->isPlayAds());  // the cover is up while the ad runs
  network_.Finish(true);
  EXPECT_EQ(outcome_.success, 1);
  EXPECT_EQ(store_->GetInt("total_inter_ads"), 1);
  EXPECT_TRUE(log_.Contains("GameAnalytics ShowInterstitialAds True Restart"));
  ExpectRestored();

  RunSeconds(30);
  Inter("Shop_Open");
  EXPECT_FALSE(network_.pending());
  EXPECT_EQ(outcome_.fail, 1);  // 30 s after the first close: too soon
  ExpectRestored();

  RunSeconds(31);  // more than 60 s since the close
  Inter("Shop_Open");
  ASSERT_TRUE(network_.pending());
  network_.Finish(true);
  EXPECT_EQ(outcome_.success, 2);
  EXPECT_EQ(store_->GetInt("total_inter_ads"), 2);
}

TEST_F(AdsControllerTest, AClockSetBackwardsCountsAsElapsedTime) {
  Inter();
  network_.Finish(true);
  clock_.SetUnixMillis(clock_.UnixMillis() - 3'600'000);
  Inter();
  EXPECT_TRUE(network_.pending());
}

TEST_F(AdsControllerTest, LevelOneGetsSuccessWithoutAnAdOrAnyRecord) {
  store_->SetInt("level", 1);
  Inter();
  EXPECT_EQ(outcome_.success, 1);
  EXPECT_TRUE(network_.shown.empty());
  EXPECT_TRUE(log_.Contains("Show some mercy on level 1 player. NO ADS !!!"));
  EXPECT_EQ(store_->GetInt("total_inter_ads", 0), 0);
  EXPECT_FALSE(log_.Contains("GameAnalytics ShowInterstitialAds"));
  ExpectRestored();

  // Nothing was shown, so pacing does not hold the next level's first interstitial back.
  store_->SetInt("level", 2);
  Inter();
  EXPECT_TRUE(network_.pending());
}

TEST_F(AdsControllerTest, FailedOrMissingInterstitialsFailAndCountNothing) {
  network_.interstitialLoaded = false;
  Inter();
  EXPECT_EQ(outcome_.fail, 1);
  ExpectRestored();

  network_.interstitialLoaded = true;
  Inter();
  network_.Finish(false);  // failed to display
  EXPECT_EQ(outcome_.fail, 2);
  EXPECT_EQ(store_->GetInt("total_inter_ads", 0), 0);
  ExpectRestored();
  Inter();  // a failed show is no close: pacing still lets the next one through
  EXPECT_TRUE(network_.pending());
}

TEST_F(AdsControllerTest, RewardPaysOnlyAfterTheMinimumViewingTimeFromTheRequest) {
  // Default "min_time_view_rewarded_ads" reads as 4 whole seconds.
  struct Case {
    double seconds;
    bool granted;
  };
  const Case cases[] = {{3.0, false}, {4.0, true}, {9.0, true}};
  int granted = 0;
  for (const Case& c : cases) {
    outcome_ = {};
    Rewarded();
    ASSERT_TRUE(network_.pending());
    RunSeconds(c.seconds);
    network_.Finish(true);
    EXPECT_EQ(outcome_.success, c.granted ? 1 : 0) << c.seconds;
    EXPECT_EQ(outcome_.failWatch, c.granted ? 0 : 1) << c.seconds;
    if (c.granted) {
      ++granted;
      EXPECT_TRUE(outcome_.coverDuringSuccess);  // paid while the cover is still up
    }
    EXPECT_EQ(store_->GetInt("total_rewarded_ads", 0), granted) << c.seconds;
    ExpectRestored();
  }
}

TEST_F(AdsControllerTest, RewardedOutcomesRunExactlyOnceOnEveryPath) {
  // Not earned: fail-watch, no counter.
  Rewarded();
  RunSeconds(5);
  network_.Finish(false);
  EXPECT_EQ(outcome_.failWatch, 1);

  // Display failure: fail.
  Rewarded();
  network_.FailToShow();
  EXPECT_EQ(outcome_.fail, 1);
  ExpectRestored();

  // Nothing loaded: fail at once, the analytics request still logged.
  network_.rewardedLoaded = false;
  Rewarded("Level_Bonus");
  EXPECT_EQ(outcome_.fail, 2);
  EXPECT_TRUE(log_.Contains("GameAnalytics ShowRewardedAds True Level_Bonus"));
  EXPECT_EQ(outcome_.success, 0);
  EXPECT_EQ(store_->GetInt("total_rewarded_ads", 0), 0);
  ExpectRestored();
}

TEST_F(AdsControllerTest, ASecondRequestWhileOneIsPendingFailsAndLeavesTheFirstAlone) {
  Rewarded();
  RunSeconds(5);
  int second_fail = 0;
  ads_->ShowInterAds(
      "Shop_Open", [] { FAIL() << "second request succeeded"; }, [&] { ++second_fail; });
  ads_->ShowRewardedAds(
      "Add_Coin", [] { FAIL() << "second request succeeded"; }, [&] { ++second_fail; },
      [] { FAIL() << "second request watched"; });
  EXPECT_EQ(second_fail, 2);
  EXPECT_TRUE(game_->isPlayAds());  // the first ad still runs under its cover
  network_.Finish(true);
  EXPECT_EQ(outcome_.success, 1);
  ExpectRestored();
}

TEST_F(AdsControllerTest, RestartUnmutesAfterItsInterstitial) {
  StartGame();
  game_->RestartLevel();
  ASSERT_TRUE(network_.pending());
  network_.Finish(true);
  ExpectRestored();
  EXPECT_TRUE(log_.Contains("GameAnalytics InterstitialAdsSuccess button_restart"));
  EXPECT_TRUE(RunUntilState(GameState::WAITDRAW));
}

TEST_F(AdsControllerTest, ASkipAdThatFailsToShowSkipsNothing) {
  StartGame();
  game_->set_currentFailedAttemp(3);
  game_->screens.btnSkipLevel->onClick.Invoke();
  ASSERT_TRUE(network_.pending());
  network_.FailToShow();
  EXPECT_NE(game_->state(), GameState::WIN);
  EXPECT_TRUE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  EXPECT_TRUE(game_->screens.PanelSkipLevel->activeSelf());
}

}  // namespace
}  // namespace inkway::testing
