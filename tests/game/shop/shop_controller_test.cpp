/*
 * Plays the shop through its controller over the fixture's small catalogue and checks the store,
 * the widgets, the log and the game state. Coins and owned lists go into the store before the shop
 * opens, since the balance and the button looks are set as it opens. A rewarded ad runs in two
 * steps: the request leaves it pending, and the reward comes when the test finishes it. The last
 * suite uses the plain game flow scene, where the shop has to build its screen from a prefab.
 */
#include "game/shop/shop_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/press_target.h"
#include "tests/game/shop/shop_fixture.h"

namespace inkway::testing {
namespace {

using ShopControllerTest = ShopTest;

TEST_F(ShopControllerTest, OpeningPausesTheLevelShowsTheBalanceAndTheAppliedBackground) {
  SetCoins(120);
  store_->SetString("purchased_bg", "0+2");
  // Ids count from 0 and the pictures from 1, so background 2 is the one drawn with background_3.
  store_->SetInt("current_bg", 2);
  OpenShop();
  EXPECT_EQ(game_->state(), GameState::POPUP);
  EXPECT_TRUE(panel_root_->activeSelf());
  EXPECT_EQ(shop_->coinText->text(), "120");
  EXPECT_EQ(shop_->shopBackgroundPanelUnder->sprite().name, "background_3");
  // Only the car tab shows, and only its tab button is lit.
  EXPECT_TRUE(shop_->shopCarPanel->activeSelf());
  EXPECT_FALSE(shop_->shopSmokePanel->activeSelf());
  EXPECT_TRUE(shop_->btnShopCar->isOn);
  EXPECT_FALSE(shop_->btnShopBackground->isOn);
}

TEST_F(ShopControllerTest, TabButtonsOpenTheirTabEvenWhenNoInterstitialShows) {
  OpenShop();
  // The fixture leaves the interstitial unloaded, so opening the tab cannot depend on an ad being
  // closed.
  shop_->btnShopBackground->button->onClick.Invoke();
  EXPECT_EQ(shop_->shopState(), ShopState::BACKGROUND);
  EXPECT_TRUE(shop_->shopBackgroundPanel->activeSelf());
  EXPECT_FALSE(shop_->shopCarPanel->activeSelf());
  EXPECT_TRUE(shop_->btnShopBackground->isOn);
  EXPECT_FALSE(shop_->btnShopCar->isOn);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick shop button_shop_background"));
}

TEST_F(ShopControllerTest, TooFewCoinsSwitchThePurchaseButtonOffAndBuyNothingSilently) {
  // One coin below the 300 that the next test shows to be enough for a random purchase.
  SetCoins(299);
  OpenShop();
  EXPECT_FALSE(shop_->purchaseButton->isOn);
  EXPECT_FALSE(shop_->purchaseButton->onShowGO[0]->activeSelf());
  // Cleared so that the checks below see the purchase attempt alone, not the opening of the shop.
  log_.Clear();
  shop_->OnRandomPurchaseItem();
  EXPECT_EQ(Coins(), 299);
  EXPECT_EQ(store_->GetString("purchased_car"), "0");
  EXPECT_FALSE(log_.Contains("random_buy"));
  EXPECT_FALSE(log_.Contains("No more items"));
}

TEST_F(ShopControllerTest, RandomPurchaseBuysTheLastBuyableCarForTheWholeBalance) {
  // With 0 and 2 owned and 3 not for sale, car 1 is the single candidate, which makes the random
  // draw predictable. The draw costs 300 coins, not the 500 that car 1 has as its own price.
  store_->SetString("purchased_car", "0+2");
  SetCoins(300);
  OpenShop();
  EXPECT_TRUE(shop_->purchaseButton->isOn);
  shop_->OnRandomPurchaseItem();
  // Car 3 is not owned either, but has no purchase path: it is never drawn.
  EXPECT_EQ(store_->GetString("purchased_car"), "0+2+1");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store_->GetInt("current_car", -1), 0) << "a purchase does not apply the item";
  EXPECT_EQ(shop_->coinText->text(), "0");
  EXPECT_FALSE(shop_->purchaseButton->isOn);
  EXPECT_TRUE(cars_->buttons[1]->isPurchased());
  EXPECT_EQ(Plays("WinSound"), 0);
}

TEST_F(ShopControllerTest, NothingLeftToBuySwitchesTheButtonOffAndSaysSo) {
  store_->SetString("purchased_car", "0+1+2");  // car 3 cannot be bought
  // Plenty for a draw, so the off look must come from having nothing left to buy and not from the
  // balance.
  SetCoins(1000);
  OpenShop();
  EXPECT_FALSE(shop_->purchaseButton->isOn);
  shop_->OnRandomPurchaseItem();
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick shop_car button_random_buy_car"));
  EXPECT_TRUE(log_.Contains("No more items to purchase"));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(store_->GetString("purchased_car"), "0+1+2");
}

TEST_F(ShopControllerTest, CoinsForAnAdAreStoredAtOnceAndCountedUpOnScreen) {
  SetCoins(40);
  OpenShop();
  ads_.rewardedLoaded = true;
  shop_->adsCoinButton->button->onClick.Invoke();
  ASSERT_EQ(ads_.shown.back(), "Add_Coin");
  ASSERT_TRUE(ads_.pending());
  RunSeconds(5);
  ads_.Finish(true);
  EXPECT_EQ(Coins(), 340) << "stored before the count-up, so leaving early keeps them";
  // No frame has run since the ad finished, so the label still shows 40 while the store holds 40 +
  // 300 = 340. Ten frames later the label is strictly between the two, and after one more second
  // it has arrived.
  EXPECT_EQ(shop_->coinText->text(), "40");
  RunFrames(10);
  const int shown = std::stoi(shop_->coinText->text());
  EXPECT_GT(shown, 40);
  EXPECT_LT(shown, 340);
  RunSeconds(1.0);
  EXPECT_EQ(shop_->coinText->text(), "340");
  EXPECT_EQ(Coins(), 340);
  EXPECT_TRUE(shop_->purchaseButton->isOn);
  EXPECT_TRUE(log_.Contains("RewardedAdsSuccess button_shop_add_coin"));
}

TEST_F(ShopControllerTest, ASmallCoinGiftIsStoredToo) {
  SetCoins(10);
  OpenShop();
  // A small amount is the edge case of the count-up: steps that rounded down to zero would leave
  // the label at 10.
  shop_->IncreaseCoin(5);
  RunFrames(3);
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(shop_->coinText->text(), "15");
}

TEST_F(ShopControllerTest, WithoutARewardedAdTheNoAdsNoticeShows) {
  OpenShop();
  shop_->OnWatchAdsAddCoin();
  EXPECT_TRUE(game_->screens.noAdsAvailableText->gameObject().activeSelf());
  // No coins were set here, so 0 also shows that the key exists; a missing one would read as -1.
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopControllerTest, TryingAnOwnedOrTheDefaultBackgroundIsRefusedBeforeAnyAd) {
  store_->SetString("purchased_bg", "0+1");
  OpenShop();
  // Background 0 is the default and 1 is owned through the stored list. Clearing the log in each
  // round keeps the first refusal from satisfying the second. No rewarded ad is loaded, so a
  // hidden notice shows that the refusal came before the ad was asked for.
  for (int id : {0, 1}) {
    bgs_->OnClickBGButton(id);
    log_.Clear();
    shop_->OnWathAdsTryBackground();
    EXPECT_TRUE(log_.Contains("Try background refused")) << id;
    EXPECT_FALSE(game_->screens.noAdsAvailableText->gameObject().activeSelf()) << id;
  }
}

TEST_F(ShopControllerTest, ATrialShowsTheSelectedBackgroundAndNamesItInTheEvent) {
  OpenShop();
  bgs_->OnClickBGButton(2);  // previewed; 200 coins are missing and no ad can be shown
  ads_.rewardedLoaded = true;
  shop_->OnWathAdsTryBackground();
  ASSERT_EQ(ads_.shown.back(), "Try_Background");
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  // The event ends with the name and the id of the background, here Night and 2.
  EXPECT_TRUE(log_.Contains("RewardedAdsSuccess button_shop_try_background_Night_2"));
  EXPECT_TRUE(shop_->isTryingBackground);
  EXPECT_EQ(shop_->tryingBackgroundID, 2);
  EXPECT_FALSE(panel_root_->activeSelf());
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_TRUE(game_->screens.backGroundPurchaseL1->gameObject().activeSelf());
}

TEST_F(ShopControllerTest, LeavingAfterConfirmationRebuildsTheLevelOnScreen) {
  OpenShop();
  shop_->closeShopPanelButton->onClick.Invoke();
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick shop button_exit_shop"));
  // The click alone must leave the panel open; it closes once Confirm has answered.
  // ExitShopNoConfirm, used in the next test, skips the question.
  EXPECT_TRUE(panel_root_->activeSelf()) << "the player is asked first";
  Confirm();
  RunFrames(2);
  EXPECT_FALSE(panel_root_->activeSelf());
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_EQ(game_->screens.levelText->text(), "Level 1");
}

TEST_F(ShopControllerTest, LeavingFromABonusLevelRebuildsTheBonusLevel) {
  store_->SetInt("level", 10);
  // The level file has to exist before StartGame, which starts the level number held in the store.
  WriteLevel(10);
  StartGame();
  game_->SetupBonusScene(false);
  RunFrames(5);
  ASSERT_TRUE(game_->isBonusGameEnd());
  shop_->ShowShop();
  shop_->ExitShopNoConfirm();
  RunFrames(5);
  EXPECT_EQ(game_->screens.levelText->text(), "Bonus");
  EXPECT_TRUE(game_->isBonusGameEnd());
  EXPECT_EQ(store_->GetInt("level", 0), 10);
  // The rebuild must replace the bonus level: a count of 2 would mean the old one was left in the
  // scene.
  EXPECT_EQ(LevelsOnScreen(), 1);
}

TEST_F(ShopControllerTest, ClaimedItemsAreAppliedWhateverTheOpenTab) {
  OpenShop();
  shop_->SaveClaimItemData(RewardType::Trail, 2);
  // The second claim of the same trail is kept in the list, giving "0+2+2", yet the panel still
  // has one selected item. The None reward after it must change nothing, and the car list stays
  // "0" although the car tab is open.
  shop_->SaveClaimItemData(RewardType::Trail, 2);
  shop_->SaveClaimItemData(RewardType::None, 1);
  EXPECT_EQ(store_->GetString("purchased_smoke"), "0+2+2");
  EXPECT_EQ(store_->GetInt("current_smoke", -1), 2);
  EXPECT_EQ(SelectedIds(*smokes_), std::vector<int>({2}));
  EXPECT_EQ(store_->GetString("purchased_car"), "0");
}

// The real shop's screen is a prefab built on first show; one that cannot be built leaves the
// shop closed and the level playing, with the reason logged once per attempt.
using ShopScreenBuildTest = GameFlowTest;

TEST_F(ShopScreenBuildTest, AScreenThatCannotBeBuiltKeepsTheShopClosedAndSaysWhy) {
  // Together with the missing file these give three failures: nothing to read, JSON cut off inside
  // an object, and a readable prefab whose root has the wrong component.
  WriteAsset("not_json.json", "{\"name\": ");
  WriteAsset("plain.json", R"({"name": "Plain", "components": [{"type": "RectTransform"}]})");
  struct Case {
    const char* prefab;
    const char* logged;
  };
  StartGame();
  for (const Case& c : {Case{"missing.json", "missing.json"}, Case{"not_json.json", "not_json"},
                        Case{"plain.json", "has no ShopScreen at its root"}}) {
    // The same controller tries again in each round, so one failed attempt must not count as built
    // nor block the next.
    shop_->screenPrefab = {c.prefab};
    const GameState before = game_->state();
    log_.Clear();
    shop_->ShowShop();
    EXPECT_FALSE(shop_->screenBuilt()) << c.prefab;
    EXPECT_EQ(game_->state(), before) << c.prefab;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.prefab;
    EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 1) << c.prefab;
    // The search comes a frame later, so a removal that takes effect at the end of a frame passes
    // too.
    RunFrames(1);
    EXPECT_EQ(engine::FindByPath(engine_, "Plain"), nullptr) << "a refused screen is removed";
  }
}

}  // namespace
}  // namespace inkway::testing
