/*
 * Plays the end of a level from the win to the next level and checks the panels, coins, ads and
 * rewards on the way. A test sets up the scene and saved values, calls WinLevel, presses through
 * the panels and then usually waits in RunToNextLevel before reading the results from store_.
 * Rewarded ads stay pending in network_ until the test ends them with Finish or FailToShow, so the
 * state during an ad can be checked as well.
 */
#include "game/endgame/endgame_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "game/settings/button_change_state.h"
#include "game/settings/rate_us_panel.h"
#include "game/shop/shop_database_loader.h"
#include "tests/game/flow/game_flow_fixture.h"
#include "tests/game/sdkglue/scripted_fullscreen_ads.h"

namespace inkway::testing {
namespace {

// The end of a level on a game scene built in code, with ads the test finishes by hand.
class EndgameTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    for (int level : {5, 9, 10, 19, 20}) WriteLevel(level);
    game_->screens.rateUsController = AddChild<RateUsPanel>("RateUs");
    shop_->adsController->set_mediation(&network_);
    network_.interstitialLoaded = false;
    endgame_->rewardCoinText = AddChild<engine::Text>("RewardText");
    endgame_->progressRewardText = AddChild<engine::Text>("ProgressText");
    endgame_->freeTag = engine_.CreateObject("FreeTag", endgame_->panelAskLevelBonus.get());
    // Tests of the reward strip put in their own table.
    endgame_->levelRewardData = nullptr;
    // A stored rating of 4 or more keeps the rate-us panel away, so winning level 5 goes straight
    // to the win panel unless a test lowers this.
    store_->SetInt("rate", 5);
  }
  // Stores the level before starting, so the game loads that one, then reports its goals as hit
  // instead of playing it. The ASSERT leaves only this helper; the calling test carries on.
  void WinLevel(int level) {
    store_->SetInt("level", level);
    StartGame();
    game_->currentLevelController()->AllGoalTargetHitted();
    ASSERT_EQ(game_->state(), GameState::WIN);
  }
  // Runs until the level on screen is in WAITDRAW again.
  bool RunToNextLevel() {
    // The limit of 600 frames turns a stuck flow into a false result for the caller to assert on,
    // rather than an endless loop. If the game already waits for drawing, no frame is run.
    for (int i = 0; i < 600; ++i) {
      if (game_->state() == GameState::WAITDRAW) return true;
      RunFrames(1);
    }
    return false;
  }
  ScriptedFullscreenAds network_;
};

TEST_F(EndgameTest, CountUpShowsEachStepAndStoresTheBalanceOnce) {
  store_->SetInt("coin", 100);
  endgame_->minCoinPerGame = 7;
  endgame_->maxCoinPerGame = 7;  // an empty range pays its minimum
  WinLevel(2);
  ASSERT_TRUE(PressWhenReady(endgame_->declineButton));
  std::vector<std::string> shown;
  for (int i = 0; i < 300 && game_->state() != GameState::WAITDRAW; ++i) {
    RunFrames(1);
    const std::string text = endgame_->invText->text();
    // Folds the leading run of "100" into one entry, since the wait before counting is not under
    // test. From the first other value on, every frame is kept, so repeats show how long a step
    // stays on screen.
    if (shown.empty() || text != "100" || shown.back() != "100") shown.push_back(text);
    if (text != "107") {
      EXPECT_EQ(store_->GetInt("coin"), 100) << "stored before the end";
    }
  }
  // Guards the begin() + 9 below, which would run past the end of a shorter list.
  ASSERT_GE(shown.size(), 10u);
  const std::vector<std::string> start(shown.begin(), shown.begin() + 9);
  // "101" appears seven times before "102": one coin is added per seven frames.
  EXPECT_EQ(start, (std::vector<std::string>{"100", "101", "101", "101", "101", "101", "101", "101",
                                             "102"}));
  EXPECT_EQ(shown.back(), "107");
  EXPECT_EQ(store_->GetInt("coin"), 107);
  EXPECT_EQ(store_->GetInt("level"), 3);
}

TEST_F(EndgameTest, SliderMultiplierAtEachRangeBoundary) {
  struct Case {
    float magnitude;
    int multiplier;
  };
  // Each bound belongs to the range below it: 0.45 still gives 5 while 0.46 gives 4. Past 3 there
  // is no range left and the answer is 0.
  const Case cases[] = {{0.f, 5},  {0.45f, 5}, {0.46f, 4}, {1.2f, 4}, {1.21f, 3},
                        {2.1f, 3}, {2.11f, 2}, {3.f, 2},   {3.01f, 0}};
  for (const Case& c : cases) EXPECT_EQ(endgame_->MultiplierFor(c.magnitude), c.multiplier);

  // Above every bound the multiplied reward keeps its last value.
  endgame_->sliderRandom = AddChild<engine::Slider>("Slider");
  endgame_->sliderRandom->set_minValue(-5.f);
  endgame_->sliderRandom->set_maxValue(5.f);
  endgame_->currentReward = 10;
  // Only the distance from zero counts: -1 has magnitude 1, which falls in the range for 4, so 10
  // coins become 40.
  endgame_->sliderRandom->set_value(-1.f);
  endgame_->CheckBonusCoinShow();
  EXPECT_EQ(endgame_->currentAdsReward, 40);
  // The multiplier here is 0, yet the earlier 40 stays instead of dropping to nothing.
  endgame_->sliderRandom->set_value(4.f);
  endgame_->CheckBonusCoinShow();
  EXPECT_EQ(endgame_->currentAdsReward, 40);
}

TEST_F(EndgameTest, CoinsSaturateInsteadOfWrapping) {
  // The true sum, 2147483700, does not fit a 32-bit int, so the result stops at the largest value
  // it can hold.
  EXPECT_EQ(EndgameController::AddCoins(2147483600, 100), 2147483647);
  EXPECT_EQ(EndgameController::AddCoins(100, 7), 107);
}

TEST_F(EndgameTest, WatchedAdPaysTheMultipliedRewardAndAFailedAdStillPaysThePlainOne) {
  struct Case {
    const char* name;
    bool failToShow;
    int expected_factor;  // of currentReward
  };
  for (const Case& c : {Case{"granted", false, 0}, Case{"failed to show", true, 1}}) {
    store_->SetInt("coin", 0);
    WinLevel(3);
    ASSERT_TRUE(PressWhenReady(endgame_->viewAdsButton)) << c.name;
    ASSERT_TRUE(network_.pending()) << c.name;
    // Both buttons wait for the ad: a second press does nothing.
    EXPECT_FALSE(endgame_->declineButton->IsInteractable()) << c.name;
    // Both amounts are read while the ad is pending, before the next level can replace them.
    const int plain = endgame_->currentReward;
    const int multiplied = endgame_->currentAdsReward;
    // An ad that could not be shown is not the player's doing, so the plain reward is paid and the
    // game moves on; a finished one pays the multiplied amount.
    if (c.failToShow) {
      network_.FailToShow();
    } else {
      RunSeconds(5);
      network_.Finish(true);
    }
    ASSERT_TRUE(RunToNextLevel()) << c.name;
    EXPECT_EQ(store_->GetInt("coin"), c.failToShow ? plain : multiplied) << c.name;
    EXPECT_TRUE(
        log_.Contains(c.failToShow ? "end_game_bonus_coin_failed" : "end_game_bonus_coin_success"))
        << c.name;
  }
}

TEST_F(EndgameTest, NotEarnedRewardKeepsThePanelAndDeclineTwiceAdvancesOnce) {
  WinLevel(2);
  ASSERT_TRUE(PressWhenReady(endgame_->viewAdsButton));
  // The ad ended without earning the reward, so the player stays on the panel and may choose
  // again.
  network_.Finish(false);
  EXPECT_TRUE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  EXPECT_TRUE(endgame_->declineButton->IsInteractable());
  // Enabling the button again must not add a second listener, or one press would advance twice.
  EXPECT_EQ(endgame_->declineButton->onClick.listenerCount(), 1u);
  endgame_->declineButton->onClick.Invoke();
  endgame_->declineButton->onClick.Invoke();
  ASSERT_TRUE(RunToNextLevel());
  // Gives a second advance time to happen, which would store 4 instead of 3.
  RunSeconds(3);
  EXPECT_EQ(store_->GetInt("level"), 3);
}

TEST_F(EndgameTest, RateUsComesFirstOnLevelFiveUntilRatedFourOrMore) {
  store_->SetInt("rate", 0);
  WinLevel(5);
  EXPECT_TRUE(log_.Contains("Check condition show rate: 1 --- 0"));
  EXPECT_TRUE(log_.Contains("RateUsPanel ShowRatePanel"));
  EXPECT_FALSE(log_.Contains("Rate is over 3"));
  game_->screens.rateUsController->OnClickCloseButton();  // the player closes it without rating
  RunSeconds(1.2);
  ASSERT_TRUE(DeclineWinPanelOnly());  // the win panel follows the rate-us panel
  ASSERT_TRUE(RunToNextLevel());

  // The first half logged the rate-us panel, which would otherwise break the check below that it
  // stays away.
  log_.Clear();
  store_->SetInt("rate", 4);
  WinLevel(5);
  EXPECT_TRUE(log_.Contains("Rate is over 3: 4"));
  EXPECT_FALSE(log_.Contains("RateUsPanel ShowRatePanel"));
  EXPECT_TRUE(endgame_->winPanelRunning());
  endgame_->DelayShowWinPanel();  // a second start for the same win is refused
  EXPECT_TRUE(log_.Contains("Win panel already showing for this win"));
}

TEST_F(EndgameTest, BonusOfferAfterNineIsFreeAndAfterNineteenCostsAnAd) {
  WinLevel(9);
  ASSERT_TRUE(DeclineWinPanelOnly());
  ASSERT_TRUE(PressWhenReady(endgame_->ToBonusLevelButton));
  EXPECT_TRUE(endgame_->freeTag->activeSelf());
  ASSERT_TRUE(RunToNextLevel());
  // The offer after level 9 is accepted without any ad having been shown.
  EXPECT_TRUE(network_.shown.empty());
  EXPECT_EQ(store_->GetInt("level"), 10);
  EXPECT_TRUE(game_->isBonusGameEnd());

  WinLevel(19);
  ASSERT_TRUE(DeclineWinPanelOnly());
  // With no rewarded ad loaded, accepting shows the notice and leaves the offer open, so the
  // player can still decline.
  network_.rewardedLoaded = false;
  ASSERT_TRUE(PressWhenReady(endgame_->ToBonusLevelButton));
  EXPECT_FALSE(endgame_->freeTag->activeSelf());
  EXPECT_TRUE(game_->screens.noAdsAvailableText->gameObject().activeSelf());
  EXPECT_TRUE(endgame_->panelAskLevelBonus->activeSelf());
  endgame_->DeclineBonusLevelButton->onClick.Invoke();
  endgame_->ToBonusLevelButton->onClick.Invoke();  // after a decline nothing else answers
  ASSERT_TRUE(RunToNextLevel());
  EXPECT_EQ(store_->GetInt("level"), 20);
  EXPECT_FALSE(game_->isBonusGameEnd());
}

TEST_F(EndgameTest, RewardStripFillsTowardsTheNextKeyAndClaimGrantsTheItem) {
  auto table = std::make_shared<LevelRewardData>();
  for (int key : {2, 5, 9}) {
    LevelRewardRow row;
    row.level = key;
    row.itemReward.id = 1;
    row.itemReward.type = RewardType::Trail;
    table->levelRewards.push_back(row);
  }
  endgame_->levelRewardData = table;
  endgame_->progressRewardImage = AddChild<engine::Image>("Progress");
  struct Case {
    int level;
    const char* percent;
  };
  // The percentage runs from the previous key to the next one: level 1 is halfway from 0 to 2, and
  // level 3 is one of the three steps from 2 to 5.
  for (const Case& c : {Case{1, "50%"}, Case{3, "33%"}}) {
    WinLevel(c.level);
    ASSERT_TRUE(DeclineWinPanelOnly());
    EXPECT_EQ(endgame_->progressRewardText->text(), c.percent) << c.level;
    ASSERT_TRUE(RunToNextLevel());
  }
  WinLevel(2);
  ASSERT_TRUE(DeclineWinPanelOnly());
  // Winning a level that is itself a key fills the strip and opens the claim.
  EXPECT_EQ(endgame_->progressRewardText->text(), "100%");
  ASSERT_TRUE(PressWhenReady(endgame_->claimRewardButton));
  RunSeconds(5);
  network_.Finish(true);
  ASSERT_TRUE(RunToNextLevel());
  // Owned ids are joined with "+": item 1 is added after item 0, and the line below shows it is
  // also put to use at once.
  EXPECT_EQ(store_->GetString("purchased_smoke"), "0+1");
  EXPECT_EQ(store_->GetInt("current_smoke"), 1);
  EXPECT_EQ(store_->GetInt("level"), 3);

  // Level 10 lies beyond the last key, 9, so there is nothing to fill towards and the text is
  // hidden.
  WinLevel(10);
  RunSeconds(2);
  EXPECT_TRUE(log_.Contains("No more item to claim"));
  EXPECT_FALSE(endgame_->progressRewardText->gameObject().activeSelf());
}

TEST_F(EndgameTest, TrailRewardsShowTheTrailsPictureOnTheStripAndTheClaimPanel) {
  // Uses the shipped shop data, because the picture names expected below come from it.
  shop_->shopDatabase =
      ShopDatabaseLoader::LoadFromAssets(std::filesystem::path(INKWAY_SOURCE_DIR) / "assets")
          .database;
  ASSERT_NE(shop_->shopDatabase, nullptr);
  auto table = std::make_shared<LevelRewardData>();
  for (auto [key, type, id] : {std::tuple{2, RewardType::Trail, 2}, {5, RewardType::Car, 1}}) {
    LevelRewardRow row;
    row.level = key;
    row.itemReward.type = type;
    row.itemReward.id = id;
    table->levelRewards.push_back(row);
  }
  endgame_->levelRewardData = table;
  endgame_->grayRewardImage = AddChild<engine::Image>("Gray");
  // Made a child of the gray image, so switching off the gray object would hide this one too.
  endgame_->progressRewardImage =
      engine_.CreateObject("Progress", &endgame_->grayRewardImage->gameObject())
          ->AddComponent<engine::Image>();
  endgame_->imageReward = engine_.CreateObject("ImageReward", endgame_->panelRewardClaim.get())
                              ->AddComponent<engine::Image>();
  endgame_->claimTitle = AddChild<engine::Text>("ClaimTitle");
  // Gives an empty name unless the card has exactly one child and that child has an Image, so a
  // match also rules out a leftover second picture.
  auto picture = [](const engine::GameObject* card) -> std::string {
    const auto* image = card != nullptr && card->childCount() == 1
                            ? card->child(0)->GetComponent<engine::Image>()
                            : nullptr;
    return image != nullptr ? image->sprite().name : "";
  };
  const std::string rainbow = "trail:prefabs/world/smoke_2.json";

  // The strip towards a trail: the trail's picture inside the gray image, whose own picture and
  // fill are off while the object stays on to hold it.
  WinLevel(1);
  ASSERT_TRUE(DeclineWinPanelOnly());
  engine::GameObject* strip = endgame_->smokePreviewEndgame.get();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->parent(), &endgame_->grayRewardImage->gameObject());
  EXPECT_EQ(picture(strip), rainbow);
  EXPECT_TRUE(endgame_->grayRewardImage->gameObject().activeInHierarchy());
  EXPECT_FALSE(endgame_->grayRewardImage->enabled());
  EXPECT_FALSE(endgame_->progressRewardImage->enabled());
  ASSERT_TRUE(RunToNextLevel());

  // The claim panel: one preview, now inside the claim image.
  WinLevel(2);
  // A Ref turns empty once its object is destroyed, so this copy, taken before the claim panel
  // opens, tells whether the old preview went.
  const engine::Ref<engine::GameObject> stripAgain = endgame_->smokePreviewEndgame;
  ASSERT_TRUE(DeclineWinPanelOnly());
  RunFrames(1);
  EXPECT_FALSE(stripAgain) << "the strip's preview goes when the claim panel makes its own";
  engine::GameObject* claim = endgame_->smokePreviewEndgame.get();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->parent(), &endgame_->imageReward->gameObject());
  EXPECT_EQ(picture(claim), rainbow);
  EXPECT_TRUE(endgame_->imageReward->gameObject().activeInHierarchy());
  EXPECT_FALSE(endgame_->imageReward->enabled());
  EXPECT_EQ(endgame_->claimTitle->text(), "NEW SMOKE");
  ASSERT_TRUE(PressWhenReady(endgame_->noClaimRewardButton));
  ASSERT_TRUE(RunToNextLevel());

  // Towards a car the images are on again and no trail picture is left.
  WinLevel(3);
  RunSeconds(1.1);
  EXPECT_FALSE(endgame_->smokePreviewEndgame);
  EXPECT_TRUE(endgame_->grayRewardImage->enabled());
  EXPECT_TRUE(endgame_->progressRewardImage->enabled());
  EXPECT_EQ(endgame_->grayRewardImage->sprite().name, shop_->shopDatabase->getCarData(1)->carCover);
}

TEST_F(EndgameTest, TheAdButtonsTakeTheirOnLookAtEachShowingAndEachAdPress) {
  // Gives a button an on object, an off object and an alert text, the parts whose state expect_on
  // reads back.
  auto two_state = [this](engine::Button& button) {
    auto* look = button.gameObject().AddComponent<ButtonChangeState>();
    look->button = &button;
    look->onShowGO = {engine_.CreateObject("On", &button.gameObject())};
    look->offShowGO = {engine_.CreateObject("Off", &button.gameObject())};
    look->offAlert =
        engine_.CreateObject("Alert", &button.gameObject())->AddComponent<engine::Text>();
    return look;
  };
  // Puts every part into its off state, so that a later expect_on can pass only if the code under
  // test turned them all back.
  auto switch_off = [](ButtonChangeState* look) {
    look->ChangeState(false);
    look->ChangeContentState(false);
    look->ChangeOffText("Not now", true);
  };
  auto expect_on = [](const ButtonChangeState* look, const char* when) {
    EXPECT_TRUE(look->isOn) << when;
    EXPECT_TRUE(look->onShowGO[0]->activeSelf()) << when;
    EXPECT_FALSE(look->offShowGO[0]->activeSelf()) << when;
    EXPECT_FALSE(look->offAlert->gameObject().activeSelf()) << when;
    EXPECT_EQ(look->offAlert->text(), "") << when;
  };
  ButtonChangeState* ads = two_state(*endgame_->viewAdsButton);
  switch_off(ads);
  WinLevel(2);
  RunSeconds(1.1);
  expect_on(ads, "win panel shown");
  // Switched off again with the panel already open, so this time only the press can bring the on
  // look back.
  switch_off(ads);
  ASSERT_TRUE(PressWhenReady(endgame_->viewAdsButton));
  expect_on(ads, "view-ads press");
  network_.Finish(false);

  ButtonChangeState* bonus = two_state(*endgame_->ToBonusLevelButton);
  // The offer after level 19 is the one paid for with an ad, so the press below goes through the
  // ad path.
  WinLevel(19);
  ASSERT_TRUE(DeclineWinPanelOnly());
  switch_off(bonus);
  ASSERT_TRUE(PressWhenReady(endgame_->ToBonusLevelButton));
  expect_on(bonus, "bonus accepted with an ad");
}

}  // namespace
}  // namespace inkway::testing
