// Levels 1-12 played through the real game headless: the reference lines, and every button of
// the end-of-level screens pressed by its scene path as a script would, on simulated ad
// networks in deterministic mode. The stores in the data dir are read back with SQL.
#include "tests/game/session_fixture.h"

namespace inkway::testing {
namespace {

const std::string kWin = "Main Canvas/Win Panel/Box/";
const std::string kClaim = "Main Canvas/Claim Panel/Box/";
const std::string kBonus = "Main Canvas/Bonus Offer Panel/Box/";

class Session : public GameSession {
 protected:
  // One win's end: decline on odd levels, watch the ad on even ones (and take the plain reward
  // when no ad comes), then claim an offered item or accept the bonus level.
  void FinishLevel(bool ads_fill) {
    const int level = player_->game().currentLevel();
    const int before = Coins();
    if (level % 2 == 1) {
      Press(kWin + "Decline Button");
      expected_coins_ += endgame().currentReward;
    } else if (ads_fill) {
      Press(kWin + "View Ads Button");
      expected_coins_ += endgame().currentAdsReward;  // the multiplier frozen by the press
      ++watched_;
    } else {
      Press(kWin + "View Ads Button");  // nothing loaded: the no-ads notice, the panel stays
      ASSERT_TRUE(endgame().panelWinGame->activeSelf());
      Press(kWin + "Decline Button");
      expected_coins_ += endgame().currentReward;
    }
    ASSERT_TRUE(player_->RunUntil([&] { return !endgame().winPanelRunning(); }, 40.0)) << level;
    EXPECT_EQ(Coins(), expected_coins_) << "after level " << level << " from " << before;
  }
  void ClaimItem(bool ads_fill) {
    if (ads_fill) {
      Press(kClaim + "Claim Button");
      ++claimed_;
    } else {
      Press(kClaim + "Claim Button");
      Press(kClaim + "No Claim Button");
    }
  }

  void PlaySession(bool ads_fill) {
    for (int level = 1; level <= 12; ++level) {
      ASSERT_NO_FATAL_FAILURE(Win(level, false));
      ASSERT_NO_FATAL_FAILURE(FinishLevel(ads_fill));
      if (level == 9) {
        Press(kBonus + "To Bonus Button");  // the first bonus level is free
        ASSERT_NO_FATAL_FAILURE(WaitForLevel(true));
        ASSERT_NO_FATAL_FAILURE(Win(1, true));
        ASSERT_NO_FATAL_FAILURE(FinishLevel(ads_fill));
      } else if (level == 2 || level == 5 || level == 8 || level == 12) {
        ASSERT_NO_FATAL_FAILURE(ClaimItem(ads_fill));
      }
      ASSERT_NO_FATAL_FAILURE(WaitForLevel(false));
    }
  }

  int expected_coins_ = 0;
  int watched_ = 0;
  int claimed_ = 0;
};

TEST_F(Session, AlwaysFillPaysMultipliedCoinsAndGrantsEveryItem) {
  ASSERT_NO_FATAL_FAILURE(Start("always-fill"));
  ASSERT_NO_FATAL_FAILURE(PlaySession(true));
  EXPECT_EQ(Setting("level"), "13");
  EXPECT_EQ(Setting("coin"), std::to_string(expected_coins_));
  EXPECT_EQ(Setting("purchased_car"), "0+1+3");
  EXPECT_EQ(Setting("purchased_smoke"), "0+1");
  EXPECT_EQ(Setting("purchased_bg"), "0+1");
  EXPECT_EQ(CountEvents("rewarded_ads_success", "end_game_bonus_coin_success"), watched_);
  EXPECT_EQ(CountEvents("rewarded_ads_success", "button_gameplay_claim_item"), claimed_);
  EXPECT_EQ(claimed_, 4);
  EXPECT_EQ(CountEvents("button_click", "button_no_thanks"), 6);  // levels 1, 3, ..., 11
  EXPECT_EQ(Setting("total_rewarded_ads"), std::to_string(watched_ + claimed_));
  // Declines show paced interstitials: at least one, never one per decline here.
  const int interstitials = CountEvents("show_interstitial_ads", "No_Claim_Bonus_Coin");
  EXPECT_GT(interstitials, 0);
  EXPECT_LT(interstitials, 5);
  EXPECT_EQ(Setting("total_inter_ads"), std::to_string(interstitials));
}

TEST_F(Session, NoFillEndsWithThePlainRewardsOnly) {
  ASSERT_NO_FATAL_FAILURE(Start("no-fill"));
  ASSERT_NO_FATAL_FAILURE(PlaySession(false));
  EXPECT_EQ(Setting("level"), "13");
  EXPECT_EQ(Setting("coin"), std::to_string(expected_coins_));
  EXPECT_EQ(Setting("purchased_car"), "0");
  EXPECT_EQ(Setting("purchased_smoke"), "0");
  EXPECT_EQ(Setting("purchased_bg"), "0");
  EXPECT_EQ(CountEvents("rewarded_ads_success", "end_game_bonus_coin_success"), 0);
  EXPECT_EQ(Setting("total_rewarded_ads"), "0");
}

}  // namespace
}  // namespace inkway::testing
