// A new player's first session on the real game, headless: the loading screen, levels 1-5 won
// by their reference lines, then the shop, settings and rate-us screens used as a finger would,
// every press by scene path, every ad a rewarded or interstitial ad of the simulated networks
// in deterministic mode. Both stores of the data dir are then read back with SQL.
#include <gtest/gtest.h>

#include "engine/audio/audio_manager.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/press_target.h"
#include "engine/ui/text.h"
#include "game/flow/loading_controller.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/settings/setting_controller.h"
#include "game/shop/button_shop.h"
#include "game/shop/car_panel.h"
#include "game/shop/shop_controller.h"
#include "game/world/car_controller.h"
#include "tests/game/session_fixture.h"

namespace inkway::testing {
namespace {

const std::string kWin = "Main Canvas/Win Panel/Box/";
const std::string kClaim = "Main Canvas/Claim Panel/Box/";
const std::string kRate = "Main Canvas/Rate Us Screen/Rate Panel/";
const std::string kShop = "Main Canvas/Shop Panel/";
const std::string kSettings = "Main Canvas/Setting Panel/Box/";

class ShopSession : public GameSession {
 protected:
  ShopController& shop() { return *game().screens.shopController; }
  int Stored(const char* key) { return player_->store().GetInt(key, -1); }

  // A rewarded ad of the simulated networks is loaded, so a press shows it.
  void WaitForRewardedAd() {
    ASSERT_TRUE(player_->RunUntil(
        [&] { return shop().adsController->mediation().IsRewardedAvailable(); }, 30.0));
  }
  // Presses an item that costs a rewarded ad and waits until the ad has paid out: `paid` holds
  // once the network closed the ad after its reward.
  template <class Paid>
  void PressForReward(const std::string& path, Paid paid) {
    ASSERT_NO_FATAL_FAILURE(WaitForRewardedAd());
    ASSERT_NO_FATAL_FAILURE(Press(path));
    ASSERT_TRUE(player_->RunUntil(paid, 40.0)) << path;
  }

  // After a win: the plain reward, and no to an offered item.
  void Decline(int level) {
    Press(kWin + "Decline Button");
    expected_coins_ += endgame().currentReward;
    ASSERT_TRUE(player_->RunUntil([&] { return !endgame().winPanelRunning(); }, 40.0)) << level;
    if (level == 2 || level == 5) Press(kClaim + "No Claim Button");
    ASSERT_NO_FATAL_FAILURE(WaitForLevel(false));
    EXPECT_EQ(Coins(), expected_coins_) << "after level " << level;
  }

  int CountNamed(const std::string& name) {
    const Rows rows =
        Query("analytics.sqlite", "SELECT count(*) FROM events WHERE name = '" + name + "'");
    return rows.empty() ? 0 : std::stoi(rows[0][0]);
  }

  engine::LogCapture log_;
  int expected_coins_ = 0;
};

TEST_F(ShopSession, FirstSessionShopsMutesAndRatesAndTheStoresHoldIt) {
  ASSERT_NO_FATAL_FAILURE(Start("always-fill", /*fresh_start=*/true));
  const auto* loading = player_->engine().FindObjectOfType<LoadingController>(true);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->handedOver());
  EXPECT_EQ(loading->loadingText->text(), "Loading 100%");

  for (int level = 1; level <= 5; ++level) {
    ASSERT_NO_FATAL_FAILURE(Win(level));
    if (level == 5) {
      // Unrated, level 5 asks first: five stars, submitted, open the store's review.
      ASSERT_NO_FATAL_FAILURE(Press(kRate + "Star 5"));
      ASSERT_NO_FATAL_FAILURE(Press(kRate + "Rate Button"));
    }
    ASSERT_NO_FATAL_FAILURE(Decline(level));
  }
  // The store shows the review on its own thread: wait for it as a player would.
  EXPECT_TRUE(player_->RunUntil([&] { return log_.Contains("In-app review shown"); }, 30.0));

  // The shop, over level 6. Two rewarded ads for 300 coins each, counted up and stored once.
  ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Top Bar/Shop Button"));
  ASSERT_TRUE(player_->RunUntil([&] { return shop().shopPanel->activeInHierarchy(); }, 30.0));
  for (int ad = 1; ad <= 2; ++ad) {
    const int target = expected_coins_ + 300;
    ASSERT_NO_FATAL_FAILURE(
        PressForReward(kShop + "Ads Coin Button", [&] { return Coins() == target; }));
    expected_coins_ = target;
  }

  // The coin car (500) bought, applied and previewed.
  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Car Content/Item 2"));
  expected_coins_ -= 500;
  EXPECT_EQ(Coins(), expected_coins_);
  EXPECT_EQ(Stored("current_car"), 2);

  // A trail of two ads: the first counts, the second unlocks it.
  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Tabs/Tab Trails"));
  for (int ad = 1; ad <= 2; ++ad) {
    ASSERT_NO_FATAL_FAILURE(PressForReward(kShop + "Trail Content/Item 1",
                                           [&] { return Stored("p_ads_smoke_1") == ad; }));
  }
  EXPECT_EQ(player_->store().GetString("purchased_smoke", ""), "0+1");

  // A background: its first ad of three, then a trial of it for one level.
  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Tabs/Tab Backgrounds"));
  ASSERT_NO_FATAL_FAILURE(PressForReward(kShop + "Background Content/Item 2",
                                         [&] { return Stored("p_ads_bg_2") == 1; }));
  ASSERT_NO_FATAL_FAILURE(PressForReward(kShop + "Background Content/Try Background Button",
                                         [&] { return !shop().shopPanel->activeInHierarchy(); }));
  ASSERT_NO_FATAL_FAILURE(WaitForLevel(false));
  EXPECT_TRUE(shop().isTryingBackground);
  EXPECT_EQ(shop().tryingBackgroundID, 2);
  const std::string night = shop().getBackgroundData(2)->backgroundSpriteUnder;
  EXPECT_TRUE(game().screens.backGroundPurchaseL1->gameObject().activeInHierarchy());
  EXPECT_EQ(game().screens.backGroundPurchaseL1->sprite().name, night)
      << "the level shows the tried background";

  // Settings: sound off reaches the mixer.
  ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Top Bar/Setting Button"));
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Sound Button"));
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Close Button"));
  EXPECT_EQ(player_->engine().service<engine::AudioManager>()->MasterVolume(), 0.f);

  // Level 6 is played with what was bought: the coin car with the unlocked trail; the line
  // ends the background trial.
  ASSERT_NO_FATAL_FAILURE(Win(6));
  std::vector<CarController*> cars = player_->engine().FindObjectsOfType<CarController>();
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0]->gameObject().name(), "Car 2");
  ASSERT_TRUE(cars[0]->currentSmokeGO);
  EXPECT_TRUE(log_.Contains("SpawnSmoke: smoke_1"));
  EXPECT_FALSE(shop().isTryingBackground);

  // What the stores hold, read back from the files.
  EXPECT_EQ(Setting("coin"), std::to_string(expected_coins_));
  EXPECT_EQ(Setting("level"), "6");
  EXPECT_EQ(Setting("rate"), "5");
  EXPECT_EQ(Setting("sound"), "0");
  EXPECT_EQ(Setting("purchased_car"), "0+2");
  EXPECT_EQ(Setting("current_car"), "2");
  EXPECT_EQ(Setting("purchased_smoke"), "0+1");
  EXPECT_EQ(Setting("current_smoke"), "1");
  EXPECT_EQ(Setting("p_ads_smoke_1"), "2");
  EXPECT_EQ(Setting("purchased_bg"), "0");
  EXPECT_EQ(Setting("current_bg"), "0") << "a trial applies nothing";
  EXPECT_EQ(Setting("p_ads_bg_2"), "1");
  EXPECT_EQ(Setting("total_rewarded_ads"), "6");  // 2 coins, 2 trail, 1 background, 1 trial
  EXPECT_EQ(Setting("total_inter_ads"), std::to_string(CountNamed("show_interstitial_ads")));

  EXPECT_EQ(CountNamed("level_passed"), 6);
  EXPECT_EQ(CountEvents("button_click", "star_rate_5"), 1);
  EXPECT_EQ(CountEvents("button_click", "button_rate_us"), 1);
  EXPECT_EQ(CountEvents("rewarded_ads_success", "button_shop_add_coin"), 2);
  EXPECT_EQ(CountEvents("button_click", "button_car_Yellow Jet_2"), 1);
  EXPECT_EQ(CountEvents("button_click", "button_smoke_White Cloud_1"), 2);
  EXPECT_EQ(CountEvents("button_click", "button_bg_locked_Night_2"), 1);
  EXPECT_EQ(CountEvents("rewarded_ads_success", "button_shop_try_background_Night_2"), 1);
  EXPECT_EQ(CountEvents("button_click", "button_sound"), 1);
  for (const char* placement : {"Add_Coin", "Buy_Smoke_1", "Buy_BackGround_2", "Try_Background"}) {
    EXPECT_GE(CountEvents("show_rewarded_ads", placement), 1) << placement;
  }
}

// The shop's screen and the settings panel are built the first time the player opens them, not
// with the Game scene; they then work as if they had always been there, keep the scene's order
// whichever came first, and the next opening shows the same screen again.
TEST_F(ShopSession, ShopAndSettingsScreensAreBuiltOnFirstOpenAndReusedOnTheNext) {
  ASSERT_NO_FATAL_FAILURE(Start("always-fill"));
  engine::Engine& e = player_->engine();
  SettingController& settings = *game().screens.settingController;
  EXPECT_FALSE(shop().screenBuilt());
  EXPECT_FALSE(settings.screenBuilt());
  EXPECT_EQ(engine::FindByPath(e, "Main Canvas/Shop Panel"), nullptr);
  EXPECT_EQ(engine::FindByPath(e, "Main Canvas/Setting Panel"), nullptr);
  EXPECT_TRUE(e.FindObjectsOfType<ButtonShop>(true).empty());
  player_->store().SetInt("coin", 800);

  // The settings first: sound off, closed.
  ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Top Bar/Setting Button"));
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Sound Button"));
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Close Button"));
  EXPECT_EQ(e.service<engine::AudioManager>()->MasterVolume(), 0.f);
  const engine::GameObject* panel = engine::FindByPath(e, "Main Canvas/Setting Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());

  auto open_shop = [&] {
    ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Top Bar/Shop Button"));
    ASSERT_TRUE(shop().screenBuilt());
    ASSERT_TRUE(player_->RunUntil([&] { return shop().shopPanel->activeInHierarchy(); }, 30.0));
  };
  ASSERT_NO_FATAL_FAILURE(open_shop());
  engine::GameObject* screen = shop().shopPanel.get();
  // The scene's order: the shop, the settings, then what draws over both (rate us, confirm).
  EXPECT_EQ(screen->siblingIndex() + 1, panel->siblingIndex());
  EXPECT_EQ(panel->siblingIndex() + 1,
            engine::FindByPath(e, "Main Canvas/Rate Us Screen")->siblingIndex());
  const std::size_t items = e.FindObjectsOfType<ButtonShop>(true).size();
  EXPECT_EQ(items, shop().shopDatabase->carDatas.size() + shop().shopDatabase->smokeDatas.size() +
                       shop().shopDatabase->backgroundDatas.size());

  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Car Content/Item 2"));
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Stored("current_car"), 2);
  // The confirm popup covers the shop, or its button could not be pressed.
  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Header/Back Button"));
  ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Confirm Panel/Box/Confirm Button"));
  ASSERT_NO_FATAL_FAILURE(WaitForLevel(false));
  EXPECT_FALSE(screen->activeSelf());

  ASSERT_NO_FATAL_FAILURE(Press("Main Canvas/Top Bar/Setting Button"));
  EXPECT_TRUE(player_->RunUntil([&] { return panel->activeSelf(); }, 30.0));
  EXPECT_EQ(engine::FindByPath(e, "Main Canvas/Setting Panel"), panel);
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Sound Button"));
  EXPECT_EQ(e.service<engine::AudioManager>()->MasterVolume(), 1.f);
  ASSERT_NO_FATAL_FAILURE(Press(kSettings + "Close Button"));

  ASSERT_NO_FATAL_FAILURE(open_shop());
  EXPECT_EQ(shop().shopPanel.get(), screen);
  EXPECT_EQ(e.FindObjectsOfType<ButtonShop>(true).size(), items);
  EXPECT_TRUE(shop().carPanelController->buttons[2]->isSelected());
  ASSERT_NO_FATAL_FAILURE(Press(kShop + "Tabs/Tab Trails"));
  EXPECT_TRUE(player_->RunUntil([&] { return shop().shopSmokePanel->activeSelf(); }, 30.0));
  EXPECT_FALSE(shop().shopCarPanel->activeSelf());
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace inkway::testing
