/*
 * Presses item buttons in the shop and checks what a press leaves behind: the saved lists and
 * counters, the labels and marks on the buttons, and the preview pictures. Saved values that a
 * test starts from go into the store before OpenShop, so the buttons are drawn from them. An ad
 * unlock runs in two steps: a press asks for a rewarded ad, and FinishRewardedAd or FailToShow
 * then delivers its outcome, which alone decides whether anything is counted or granted. The
 * stored variant swaps in a SQLite store, so a counter can be read back from its file.
 */
#include "game/shop/shop_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/sqlite_settings_store.h"
#include "tests/game/shop/shop_fixture.h"

namespace inkway::testing {
namespace {

using ShopPanelTest = ShopTest;

TEST_F(ShopPanelTest, ButtonsShowHowEachItemIsObtained) {
  SetCoins(120);
  // The counter key ends in the item's id, so one watched ad of the three that car 2 needs must
  // read "1/3".
  store_->SetInt("p_ads_car_2", 1);
  OpenShop();
  ButtonShop* coin = cars_->buttons[1].get();
  EXPECT_TRUE(coin->panelCoin->activeSelf());
  EXPECT_FALSE(coin->panelAds->activeSelf());
  EXPECT_EQ(coin->txtCoinPrice->text(), "500");
  EXPECT_TRUE(coin->adsIcon->activeSelf()) << "120 coins do not pay 500";
  ButtonShop* ads = cars_->buttons[2].get();
  EXPECT_TRUE(ads->panelAds->activeSelf());
  EXPECT_EQ(ads->txtAdsCount->text(), "1/3");
  // The test stores no purchase, yet car 0 must count as owned and applied, with neither price
  // panel showing.
  ButtonShop* owned = cars_->buttons[0].get();
  EXPECT_TRUE(owned->isPurchased());
  EXPECT_FALSE(owned->panelAds->activeSelf());
  EXPECT_FALSE(owned->panelCoin->activeSelf());
  EXPECT_EQ(SelectedIds(*cars_), std::vector<int>({0}));
  EXPECT_EQ(owned->ProdImage->sprite().name, "car_red");
}

TEST_F(ShopPanelTest, AnOwnedCarIsPreviewedAppliedAndTheOnlyOwnedOneMarked) {
  // Owned ids are joined by plus signs. Listing 2 here makes the press apply that car at once
  // instead of starting an ad.
  store_->SetString("purchased_car", "0+2");
  OpenShop();
  Click(cars_->buttons[2].get());
  EXPECT_EQ(store_->GetInt("current_car", -1), 2);
  EXPECT_EQ(shop_->carPreview->sprite().name, "car_blue");
  EXPECT_EQ(SelectedIds(*cars_), std::vector<int>({2}));
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick shop_car button_car_Blue_2"));
  EXPECT_EQ(Plays("ButtonClick"), 1);
}

TEST_F(ShopPanelTest, ACoinCarIsBoughtWithExactlyItsPrice) {
  // The balance equals the price, the lowest one that buys: 500 - 500 leaves 0. The next test
  // covers 499.
  SetCoins(500);
  OpenShop();
  Click(cars_->buttons[1].get());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store_->GetString("purchased_car"), "0+1");
  // A purchase in the shop also applies the car. ShopSaveData::PurchaseItem does not do that by
  // itself, so the shop has to take this second step.
  EXPECT_EQ(store_->GetInt("current_car", -1), 1);
  EXPECT_EQ(SelectedIds(*cars_), std::vector<int>({1}));
  EXPECT_EQ(Plays("WinSound"), 1);
}

TEST_F(ShopPanelTest, ACoinCarShortOfCoinsIsOfferedForAnAdAndGrantedFree) {
  SetCoins(499);
  OpenShop();
  Click(cars_->buttons[1].get());  // no rewarded ad is loaded
  EXPECT_TRUE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  EXPECT_EQ(store_->GetString("purchased_car"), "0");

  ads_.rewardedLoaded = true;
  Click(cars_->buttons[1].get());
  // The placement name carries the kind and the id. This is an ASSERT because the next step
  // finishes the ad that was shown.
  ASSERT_EQ(ads_.shown.back(), "Buy_Car_1");
  // A fatal assertion inside a helper returns only from the helper, so the wrapper is needed to
  // stop the test as well.
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  // One ad replaces the whole price of a coin car, so the 499 coins stay untouched.
  EXPECT_EQ(Coins(), 499);
  EXPECT_EQ(store_->GetString("purchased_car"), "0+1");
  EXPECT_EQ(store_->GetInt("current_car", -1), 1);
}

// The shop over a store in a data dir, as the app opens it, so a test can read the file again.
class ShopPanelStoredTest : public ShopTest {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("inkway_shop_store_");
    // The store has to be in the options before ShopTest::SetUp runs, or the fixture would be set
    // up without it.
    services_options_.store = engine::SqliteSettingsStore::OpenInDataDir(dir_);
    ShopTest::SetUp();
  }
  void TearDown() override {
    // The fixture is torn down before its directory is deleted. The error_code overload keeps a
    // failed removal from throwing out of TearDown.
    ShopTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(ShopPanelStoredTest, AnAdBackgroundCountsUpToItsUnlockAndTheCounterSurvivesARestart) {
  const std::filesystem::path& dir = dir_;
  // The new data dir holds no keys yet; this writes the defaults, including the "0" expected in
  // purchased_bg below.
  shop_->CheckSavedDataShop();
  OpenShop();
  shop_->ShowShopTab(ShopState::BACKGROUND);
  ButtonShop* button = bgs_->buttons[1].get();
  EXPECT_EQ(button->txtAdsCount->text(), "0/3");

  ads_.rewardedLoaded = true;
  Click(button);
  ASSERT_EQ(ads_.shown.back(), "Buy_BackGround_1");
  ads_.FailToShow();  // an ad that could not be shown counts nothing
  Click(button);
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(false));  // nor one closed before its reward
  EXPECT_EQ(button->txtAdsCount->text(), "0/3");
  EXPECT_TRUE(game_->screens.failedRewardAdsText->gameObject().activeSelf());
  // Two paid ads bring the counter from 0/3 to 2/3, one short of the unlock, so the owned list
  // must still be "0".
  for (int ad = 0; ad < 2; ++ad) {
    Click(button);
    ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  }
  EXPECT_EQ(button->txtAdsCount->text(), "2/3");
  EXPECT_EQ(store_->GetString("purchased_bg"), "0");

  // A new process reads the same file.
  auto reopened = engine::SqliteSettingsStore::OpenInDataDir(dir);
  // The shop's own store is still open here, so the count must already have reached the file and
  // not just memory.
  EXPECT_EQ(reopened->GetInt("p_ads_bg_1", 0), 2);
  reopened.reset();

  Click(button);
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  // The third ad completes the unlock: id 1 joins the list, is applied and is previewed. The
  // counter stays at 3 and is not cleared.
  EXPECT_EQ(button->txtAdsCount->text(), "3/3");
  EXPECT_EQ(store_->GetString("purchased_bg"), "0+1");
  EXPECT_EQ(store_->GetInt("current_bg", -1), 1);
  EXPECT_EQ(shop_->shopBackgroundPanelUnder->sprite().name, "background_2");
  EXPECT_EQ(SelectedIds(*bgs_), std::vector<int>({1}));
  EXPECT_EQ(store_->GetInt("p_ads_bg_1", 0), 3);
}

TEST_F(ShopPanelTest, TheWatchedCounterFollowsTheItemsKindNotTheOpenTab) {
  OpenShop();  // the car tab is open
  ads_.rewardedLoaded = true;
  // Both items are pressed while the car tab is open. A key built from the open tab would put
  // these ads under p_ads_car_1, which must not exist afterwards.
  for (ButtonShop* item : {bgs_->buttons[1].get(), smokes_->buttons[1].get()}) {
    Click(item);
    ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  }
  EXPECT_EQ(store_->GetInt("p_ads_bg_1", 0), 1);
  EXPECT_EQ(store_->GetInt("p_ads_smoke_1", 0), 1);
  EXPECT_FALSE(store_->HasKey("p_ads_car_1"));
  shop_->ShowShop();
  EXPECT_EQ(bgs_->buttons[1]->txtAdsCount->text(), "1/3");
  EXPECT_EQ(smokes_->buttons[1]->txtAdsCount->text(), "1/2");
}

TEST_F(ShopPanelTest, ATrailIsAppliedOnlyOnceItIsOwned) {
  OpenShop();
  shop_->ShowShopTab(ShopState::SMOKE);
  ads_.rewardedLoaded = true;
  Click(smokes_->buttons[1].get());
  ASSERT_EQ(ads_.shown.back(), "Buy_Smoke_1");
  // Showing the ad changes nothing yet; trail 0 stays applied until the second reward makes trail
  // 1 owned.
  EXPECT_EQ(store_->GetInt("current_smoke", -1), 0);
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  EXPECT_EQ(store_->GetInt("current_smoke", -1), 0) << "one ad of two";
  Click(smokes_->buttons[1].get());
  ASSERT_NO_FATAL_FAILURE(FinishRewardedAd(true));
  EXPECT_EQ(store_->GetString("purchased_smoke"), "0+1");
  EXPECT_EQ(store_->GetInt("current_smoke", -1), 1);
  Click(smokes_->buttons[0].get());
  EXPECT_EQ(store_->GetInt("current_smoke", -1), 0);
  EXPECT_EQ(SelectedIds(*smokes_), std::vector<int>({0}));
}

TEST_F(ShopPanelTest, TheDefaultBackgroundPreviewsTheLevelsOwnPictures) {
  store_->SetString("purchased_bg", "0+2");
  store_->SetInt("current_bg", 2);
  OpenShop();
  // The two level pictures differ, so the checks below would notice if the under and upper
  // previews were swapped.
  game_->screens.backGroundL1->set_sprite(engine::ArtSprite(engine_, "background_3"));
  game_->screens.backGroundL2->set_sprite(engine::ArtSprite(engine_, "background_1"));
  EXPECT_EQ(SelectedIds(*bgs_), std::vector<int>({2}));
  Click(bgs_->buttons[0].get());
  EXPECT_EQ(store_->GetInt("current_bg", -1), 0);
  EXPECT_EQ(shop_->shopBackgroundPanelUnder->sprite().name,
            game_->screens.backGroundL1->sprite().name);
  EXPECT_EQ(shop_->shopBackgroundPanelUpper->sprite().name,
            game_->screens.backGroundL2->sprite().name);
  EXPECT_EQ(SelectedIds(*bgs_), std::vector<int>({0}));
  // The event name says whether the background was owned when pressed: "unlocked" here.
  EXPECT_TRUE(log_.Contains("LogButtonClick shop_bg button_bg_unlocked_Default_0"));
}

TEST_F(ShopPanelTest, AnItemWithoutAPurchasePathOnlyPreviews) {
  OpenShop();
  // Car 3 is neither owned nor obtainable, so the press ends in a log line and leaves both the
  // applied id and the owned list alone.
  Click(cars_->buttons[3].get());
  EXPECT_TRUE(log_.Contains("What's wrong ? 3"));
  EXPECT_EQ(shop_->carPreview->sprite().name, "car_red");
  EXPECT_EQ(store_->GetInt("current_car", -1), 0);
  EXPECT_EQ(store_->GetString("purchased_car"), "0");
}

}  // namespace
}  // namespace inkway::testing
