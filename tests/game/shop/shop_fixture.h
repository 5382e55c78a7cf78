/*
 * Gives the shop tests their scene: a catalogue made in code, a screen assembled object by object,
 * and helpers that set coins, open the shop, end ads and read back sounds and selections. SetUp
 * hands over a recording audio backend before the base starts the services, builds the screen once
 * the scene exists, and then points the shop's ads at a scripted network. A derived fixture that
 * changes the service options has to do so before it calls this SetUp.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/game_sounds.h"
#include "game/settings/button_change_state.h"
#include "game/shop/bg_panel.h"
#include "game/shop/button_shop.h"
#include "game/shop/car_panel.h"
#include "game/shop/shop_controller.h"
#include "game/shop/smoke_panel.h"
#include "tests/game/flow/game_flow_fixture.h"
#include "tests/game/sdkglue/scripted_fullscreen_ads.h"

namespace inkway::testing {

// A small catalogue that has every purchase path of every kind:
//   cars        0 None, 1 Coin 500, 2 Ads 3, 3 None
//   smoke trails 0 None, 1 Ads 2, 2 Coin 100
//   backgrounds 0 None, 1 Ads 3, 2 Coin 200
inline std::shared_ptr<ShopDatabase> SmallCatalogue() {
  auto db = std::make_shared<ShopDatabase>();
  // The preview picture follows the way the car is bought: a price above 0 gives car_yellow,
  // otherwise an ad count above 0 gives car_blue, otherwise car_red. Gold (500, 0) is thus yellow,
  // Blue (0, 3) blue, and Red and Grey are red. carImage is the same for all of them, so the
  // preview is what tells them apart.
  auto car = [](const char* name, PurchaseType type, int price, int ads) {
    CarData c;
    c.carName = name;
    c.carImage = "car_red";
    c.carPreviewImage = std::string("car_") + (price > 0 ? "yellow" : ads > 0 ? "blue" : "red");
    c.purchaseType = type;
    c.price = price;
    c.adsCount = ads;
    return c;
  };
  // The position in the list is the id used in the store. Red and Grey both have no purchase path,
  // but the tests treat car 0 as owned from the start and car 3 as an item that cannot be obtained
  // by buying.
  db->carDatas = {car("Red", PurchaseType::None, 0, 0), car("Gold", PurchaseType::Coin, 500, 0),
                  car("Blue", PurchaseType::Ads, 0, 3), car("Grey", PurchaseType::None, 0, 0)};
  auto smoke = [](const char* name, PurchaseType type, int price, int ads) {
    SmokeData s;
    s.smokeName = name;
    s.purchaseType = type;
    s.price = price;
    s.adsCount = ads;
    return s;
  };
  // The order differs from the cars: here, as with the backgrounds, id 1 is paid with ads and id 2
  // with coins.
  db->smokeDatas = {smoke("Puff", PurchaseType::None, 0, 0),
                    smoke("Cloud", PurchaseType::Ads, 0, 2),
                    smoke("Flame", PurchaseType::Coin, 100, 0)};
  // One picture fills both layers and the preview, so a test can expect the same sprite name
  // wherever the background shows.
  auto background = [](const char* name, const char* picture, PurchaseType type, int price,
                       int ads) {
    BackgroundData b;
    b.backgroundName = name;
    b.backgroundSpriteUnder = picture;
    b.backgroundSpriteUpper = picture;
    b.backgroundPreview = picture;
    b.purchaseType = type;
    b.price = price;
    b.adsCount = ads;
    return b;
  };
  db->backgroundDatas = {background("Default", "background_1", PurchaseType::None, 0, 0),
                         background("Sunset", "background_2", PurchaseType::Ads, 0, 3),
                         background("Night", "background_3", PurchaseType::Coin, 200, 0)};
  return db;
}

// The game flow scene with a shop screen built in code: the tab buttons and contents, one
// item button per catalogue item with every badge, the preview images, the purchase, coin and
// try-background buttons. Audio goes to a recording null backend; fullscreen ads go through the
// game's ad rules to a network the test scripts (nothing loaded unless a test says so).
class ShopTest : public GameFlowTest {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The plain pointer is taken before ownership moves on in the next line; it stays valid for as
    // long as the new owner keeps the backend.
    audio_backend_ = backend.get();
    services_options_.audio_backend = std::move(backend);
    GameFlowTest::SetUp();
    audio_ = &services_->audio;
    BuildShop();
    ads_.rewardedLoaded = false;
    ads_.interstitialLoaded = false;
    // The shop gets the address of ads_, so flags that a test changes later, such as
    // rewardedLoaded, reach it without another call.
    shop_->adsController->set_mediation(&ads_);
  }

  // The rewarded ad the shop asked for ends: watched long enough for its reward, or closed early.
  void FinishRewardedAd(bool earned) {
    // A failed ASSERT returns from this helper alone, so a caller that must stop as well wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(ads_.pending());
    // Time runs for an earned reward; an ad closed early ends at once.
    if (earned) RunSeconds(5);
    ads_.Finish(earned);
  }

  // The button, the image and the look share one object, so a test holding the button can find the
  // look with GetComponent. The single "On" and "Off" children are at index 0 of their lists. Both
  // the shop and the settings panel call this between BeginConstruction and EndConstruction.
  ButtonChangeState* TwoState(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine_.CreateObject(name, parent);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<engine::Image>();
    auto* look = object->AddComponent<ButtonChangeState>();
    look->button = button;
    look->onSprite = {"button_green"};
    look->offSprite = {"button_grey"};
    look->onShowGO = {engine_.CreateObject(name + " On", object)};
    look->offShowGO = {engine_.CreateObject(name + " Off", object)};
    look->offAlert = engine_.CreateObject(name + " Alert", object)->AddComponent<engine::Text>();
    return look;
  }

  // The parts carry the item's name, as in "Cars 1 Cover". The count and price texts do not; they
  // are created under their own ads or coin panel instead of directly on the item.
  ButtonShop* ItemButton(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine_.CreateObject(name, parent);
    object->AddComponent<engine::Image>();
    auto* item = object->AddComponent<ButtonShop>();
    item->button = object->AddComponent<engine::Button>();
    auto image = [&](const char* part) {
      return engine_.CreateObject(name + " " + part, object)->AddComponent<engine::Image>();
    };
    item->CoverImage = image("Cover");
    item->ProdImage = image("Product");
    item->selectedImage = image("Selected");
    item->panelAds = engine_.CreateObject(name + " Ads", object);
    item->txtAdsCount =
        engine_.CreateObject("Count", item->panelAds.get())->AddComponent<engine::Text>();
    item->panelCoin = engine_.CreateObject(name + " Coin", object);
    item->txtCoinPrice =
        engine_.CreateObject("Price", item->panelCoin.get())->AddComponent<engine::Text>();
    item->adsIcon = engine_.CreateObject(name + " Ad Icon", object);
    return item;
  }

  // Fills the buttons in catalogue order, so the index in panel->buttons is the item id;
  // SelectedIds and lookups such as buttons[1] rely on that. The container comes back through
  // content because the shop needs it for its tab field as well as the typed panel that is
  // returned.
  template <class Panel>
  Panel* AddPanel(const std::string& name, std::size_t count, engine::GameObject*& content) {
    content = engine_.CreateObject(name, panel_root_);
    auto* panel = content->AddComponent<Panel>();
    for (std::size_t i = 0; i < count; ++i) {
      panel->buttons.push_back(ItemButton(name + " " + std::to_string(i), content));
    }
    return panel;
  }

  void BuildShop() {
    // Set first, because the number of item buttons further down is read from it.
    shop_->shopDatabase = SmallCatalogue();
    // The screen is built and linked inside this bracket, and the first frame runs after it, so
    // the shop's first update finds its references filled.
    engine_.BeginConstruction();
    panel_root_ = engine_.CreateObject("Shop Panel", &shop_->gameObject());
    shop_->shopPanel = panel_root_;
    shop_->shopBackgroundPanelUnder =
        engine_.CreateObject("Preview Under", panel_root_)->AddComponent<engine::Image>();
    shop_->shopBackgroundPanelUpper =
        engine_.CreateObject("Preview Upper", panel_root_)->AddComponent<engine::Image>();
    shop_->carPreview =
        engine_.CreateObject("Car Preview", panel_root_)->AddComponent<engine::Image>();
    shop_->coinText = engine_.CreateObject("Coins", panel_root_)->AddComponent<engine::Text>();
    shop_->closeShopPanelButton =
        engine_.CreateObject("Back", panel_root_)->AddComponent<engine::Button>();
    shop_->purchaseButton = TwoState("Purchase", panel_root_);
    shop_->adsCoinButton = TwoState("Ads Coin", panel_root_);
    shop_->adsCoinTextButton =
        engine_.CreateObject("Ads Coin Label", panel_root_)->AddComponent<engine::Button>();
    shop_->adsTryBGButton = TwoState("Try Background", panel_root_);
    shop_->btnShopCar = TwoState("Tab Cars", panel_root_);
    shop_->btnShopSmoke = TwoState("Tab Trails", panel_root_);
    shop_->btnShopBackground = TwoState("Tab Backgrounds", panel_root_);
    const ShopDatabase& db = *shop_->shopDatabase;
    // Reused for the three tabs: the next AddPanel call overwrites it, so it is copied into its
    // shop field after each one.
    engine::GameObject* content = nullptr;
    cars_ = AddPanel<CarPanel>("Cars", db.carDatas.size(), content);
    shop_->shopCarPanel = content;
    smokes_ = AddPanel<SmokePanel>("Trails", db.smokeDatas.size(), content);
    shop_->shopSmokePanel = content;
    bgs_ = AddPanel<BGPanel>("Backgrounds", db.backgroundDatas.size(), content);
    shop_->shopBackgroundPanel = content;
    shop_->carPanelController = cars_;
    shop_->smokePanelController = smokes_;
    shop_->bgPanelController = bgs_;
    engine_.EndConstruction();
    RunFrames(1);  // the shop's first update wires its buttons and writes the defaults
  }

  // Starts the stored level, then opens the shop over it.
  void OpenShop() {
    // Values the shop should find on opening belong in the store before this call, since its
    // labels and looks are set as it opens.
    StartGame();
    shop_->ShowShop();
  }

  void SetCoins(int coins) { store_->SetInt("coin", coins); }
  // A result of -1 means that the key is missing, which keeps it apart from a balance of 0.
  int Coins() const { return store_->GetInt("coin", -1); }

  // Counts the recorded Play calls whose name begins with the given text: find() == 0 is a prefix
  // match, so "WinSound" would also count a clip called "WinSound_2". Use ClearCalls on the
  // backend first when only later sounds matter.
  int Plays(const std::string& sound) const {
    int count = 0;
    for (const auto& call : audio_backend_->Calls()) {
      if (call.kind == engine::NullAudioBackend::CallKind::Play && call.name.find(sound) == 0) {
        ++count;
      }
    }
    return count;
  }

  // Gives the selected ids in ascending order, so comparing with the full list catches a second
  // selected item as well as a missing one.
  std::vector<int> SelectedIds(const ShopPanel& panel) const {
    std::vector<int> ids;
    for (std::size_t i = 0; i < panel.buttons.size(); ++i) {
      if (panel.buttons[i]->isSelected()) ids.push_back(static_cast<int>(i));
    }
    return ids;
  }

  // Fires the click event directly, without pointer input or a hit test.
  void Click(ButtonShop* item) { item->button->onClick.Invoke(); }

  ScriptedFullscreenAds ads_;
  // These pointers are borrowed and filled during SetUp: the backend belongs to whoever received
  // its unique_ptr, and the panels are components of scene objects. They must not be used before
  // SetUp or deleted here.
  engine::NullAudioBackend* audio_backend_ = nullptr;
  engine::AudioManager* audio_ = nullptr;
  engine::GameObject* panel_root_ = nullptr;
  CarPanel* cars_ = nullptr;
  SmokePanel* smokes_ = nullptr;
  BGPanel* bgs_ = nullptr;
};

}  // namespace inkway::testing
