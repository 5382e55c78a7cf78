/*
 * Runs the shop: builds its screen when first needed, switches between the three item tabs, sells
 * a random item for coins, rewards watched ads, and sets up the level again on leaving. Coins and
 * ownership are read from and written to ShopSaveData, while the tab panels hold lists taken from
 * it, so purchases and grants write first, then rebuild the affected panel. The purchase button
 * depends on those lists and must be refreshed after them. Screen parts can be absent until
 * EnsureScreen succeeds, which is why they are tested before use.
 */
#include "game/shop/shop_controller.h"

#include <algorithm>

#include "engine/assets/addressable_loader.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/shop_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/button_change_state.h"
#include "game/settings/ui_sound.h"
#include "game/shop/bg_panel.h"
#include "game/shop/car_panel.h"
#include "game/shop/owned_id_list.h"
#include "game/shop/shop_database_loader.h"
#include "game/shop/shop_save_data.h"
#include "game/shop/smoke_panel.h"
#include "game/world/template_spawner.h"

namespace inkway {

// Set in Awake and cleared in OnDestroy, so outside that span it is null.
ShopController* ShopController::instance = nullptr;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  // An empty reference is ignored, so callers can pass parts of a screen that has not been built.
  if (object) object->SetActive(active);
}

// An action that calls `method` while the shop still exists.
std::function<void()> Later(ShopController* shop, void (ShopController::*method)()) {
  // The reference is tested when the action runs, not when it is made, because an ad can end after
  // the shop is gone.
  return [self = engine::Ref<ShopController>(shop), method] {
    if (self) (self.get()->*method)();
  };
}

// Switched on: on picture and on group; off: off picture and off group.
void SwitchLook(const engine::Ref<ButtonChangeState>& button, bool on) {
  if (!button) return;
  button->ChangeState(on);
  button->ChangeContentState(on);
}

}  // namespace

void ShopController::Reflect(engine::TypeBuilder<ShopController>& t) {
  t.Field("screenPrefab", &ShopController::screenPrefab)
      .Field("screenParent", &ShopController::screenParent)
      .Field("screenBefore", &ShopController::screenBefore)
      .Field("defaultPrice", &ShopController::defaultPrice)
      .Field("isTryingBackground", &ShopController::isTryingBackground)
      .Field("tryingBackgroundID", &ShopController::tryingBackgroundID)
      .Field("adsController", &ShopController::adsController)
      .Method("OnRandomPurchaseItem", &ShopController::OnRandomPurchaseItem)
      .Method("OnWathAdsTryBackground", &ShopController::OnWathAdsTryBackground)
      .Method("BackButtonClick", &ShopController::BackButtonClick);
}

void ShopController::Awake() {
  instance = this;
  // A catalogue that is already set is kept. If loading yields none, the pointer stays null and
  // the getters below return null for any id.
  if (shopDatabase != nullptr) return;
  // A broken catalogue logged itself; play goes on without.
  shopDatabase = ShopDatabaseLoader::LoadFromAssets(Services(engine()).assets.assets_root(),
                                                    engine().service<engine::ParsedTextCache>())
                     .database;
}

void ShopController::OnDestroy() {
  // Another shop may have run Awake in the meantime; its registration must not be wiped by this
  // one's end.
  if (instance == this) instance = nullptr;
}

void ShopController::Start() {
  // Works without a screen too: the empty references are skipped and just the chosen tab is
  // remembered for WireScreen to apply.
  set_shopState(ShopState::CAR);
  if (screenBuilt()) WireScreen();
  CheckSavedDataShop();
}

// Can be called at each showing: a built screen returns at once, and a failed build leaves the
// shop unwired so that a later call tries again.
bool ShopController::EnsureScreen() {
  if (screenBuilt()) return true;
  if (screenPrefab.empty()) return false;
  const auto* screen = SpawnScreen<ShopScreen>(engine(), screenPrefab, screenParent.get(),
                                               screenBefore, "ShopScreen");
  if (screen == nullptr) return false;  // logged
  // The assignment goes through the ShopScreenParts base, so the shop takes over the screen's
  // references and nothing outside that base is changed.
  static_cast<ShopScreenParts&>(*this) = *screen;
  WireScreen();
  return screenBuilt();
}

void ShopController::WireScreen() {
  // Start and EnsureScreen can both get here. A second pass would add each listener twice, and one
  // click would then ask for two ads.
  if (screen_wired_) return;
  screen_wired_ = true;
  auto add_coin = [self = engine::Ref<ShopController>(this)] {
    if (self) self->OnWatchAdsAddCoin();
  };
  if (adsCoinButton) adsCoinButton->AddEventOnClickButton(add_coin);
  if (adsCoinTextButton) adsCoinTextButton->onClick.AddListener(add_coin);
  SetActive(shopPanel, false);
  struct Tab {
    engine::Ref<ButtonChangeState> button;
    const char* placement;
    ShopState state;
  };
  for (const Tab& tab : {Tab{btnShopCar, "Shop_Car", ShopState::CAR},
                         Tab{btnShopSmoke, "Shop_Smoke", ShopState::SMOKE},
                         Tab{btnShopBackground, "Shop_Background", ShopState::BACKGROUND}}) {
    if (!tab.button) continue;
    // The tab is captured by copy because the loop's temporary array is gone by the time of a
    // click.
    tab.button->AddEventOnClickButton([self = engine::Ref<ShopController>(this), tab] {
      if (!self) return;
      auto open = [self, state = tab.state] {
        if (self) self->ShowShopTab(state);
      };
      if (self->adsController) {
        // The same action serves as both callbacks, so the tab opens whichever of them the ad
        // controller calls.
        self->adsController->ShowInterAds(tab.placement, open, open);
      } else {
        open();
      }
    });
  }
  if (closeShopPanelButton) {
    closeShopPanelButton->onClick.AddListener(engine::Bind(this, &ShopController::BackButtonClick));
  }
  if (purchaseButton) {
    purchaseButton->AddEventOnClickButton(
        engine::Bind(this, &ShopController::OnRandomPurchaseItem));
  }
  if (adsTryBGButton) {
    adsTryBGButton->AddEventOnClickButton(
        engine::Bind(this, &ShopController::OnWathAdsTryBackground));
  }
  // Repeats the remembered tab now that its content and buttons exist; on a screen built late, the
  // call in Start had nothing to switch.
  set_shopState(_shopState);
}

// ---- tabs, opening and leaving ---------------------------------------------------------------

void ShopController::set_shopState(ShopState state) {
  struct Tab {
    ShopState state;
    engine::Ref<engine::GameObject> content;
    engine::Ref<ButtonChangeState> button;
  };
  const Tab tabs[] = {{ShopState::CAR, shopCarPanel, btnShopCar},
                      {ShopState::SMOKE, shopSmokePanel, btnShopSmoke},
                      {ShopState::BACKGROUND, shopBackgroundPanel, btnShopBackground}};
  // A state without a tab is rejected before anything is touched; otherwise the loop below would
  // hide all three contents.
  if (std::none_of(std::begin(tabs), std::end(tabs),
                   [state](const Tab& tab) { return tab.state == state; })) {
    return;
  }
  for (const Tab& tab : tabs) {
    // One pass both hides the old tab and shows the new one, so no record of the previous tab is
    // needed.
    SetActive(tab.content, tab.state == state);
    if (tab.button) tab.button->ChangeState(tab.state == state);
  }
  _shopState = state;
}

// The tab is set before ShowShop, which reads _shopState to choose the lists behind the purchase
// button. A value other than BACKGROUND or SMOKE opens the car tab.
void ShopController::ShowShopTab(ShopState shop) {
  const char* button = "button_shop_car";
  if (shop == ShopState::BACKGROUND) {
    set_shopState(ShopState::BACKGROUND);
    button = "button_shop_background";
  } else if (shop == ShopState::SMOKE) {
    set_shopState(ShopState::SMOKE);
    button = "button_shop_smoke";
  } else {
    set_shopState(ShopState::CAR);
  }
  GameAnalytics::LogButtonClick("shop", button);
  PlayUiSound(engine(), "ButtonClick");
  ShowShop();
}

void ShopController::ShowShop() {
  // Without a screen the shop stays closed: the level goes on (the build logged why).
  if (!EnsureScreen()) return;
  if (ShopFlow* game = ShopFlow::Current()) game->set_state(GameState::POPUP);
  RefreshCoinText();
  SetActive(shopPanel, true);
  // The purchase button reads the open tab's lists: read them fresh, not from the last showing.
  if (ShopPanel* open = PanelOf(_shopState)) open->GetPurchased();
  SetPurchaseButtonState();
  SetDefaultAdsButtonState();
  // All three panels are rebuilt, not just the open one, because ownership may have changed for
  // any kind since the last showing, for example through a claimed reward.
  for (ShopState kind : {ShopState::CAR, ShopState::SMOKE, ShopState::BACKGROUND}) {
    RebuildPanel(kind);
  }
  // The preview starts from the stored background, whatever was being previewed when the shop was
  // last left.
  if (bgPanelController) {
    bgPanelController->SetBGPreview(
        ShopSaveData::From(engine()).GetCurrentID(ShopState::BACKGROUND));
  }
}

void ShopController::BackButtonClick() {
  GameAnalytics::LogButtonClick("shop", "button_exit_shop");
  PlayUiSound(engine(), "ButtonClick");
  ExitShop();
}

// Leaving is a chain: the confirm popup calls leave, leave asks for an interstitial, and either ad
// callback does the exit. A missing popup or ads controller drops its step, and with both missing
// the exit happens within this call. The popup's other callback is empty, so it leaves the shop
// open.
void ShopController::ExitShop() {
  const engine::Ref<ShopController> self(this);
  auto leave = [self] {
    if (!self) return;
    auto exit = [self] {
      if (self) self->DoExitAndSetupNextScene();
    };
    if (self->adsController) {
      self->adsController->ShowInterAds("Shop_Back_Maingame", exit, exit);
    } else {
      exit();
    }
  };
  const ShopFlow* game = ShopFlow::Current();
  ConfirmPopupController* confirm = game != nullptr ? game->confirmPopup() : nullptr;
  if (confirm == nullptr) {
    leave();
    return;
  }
  confirm->ShowPopup(ConfirmPopupType::Exit, leave, [] {});
}

// Goes past both the popup and the interstitial; a successful background trial leaves this way,
// straight after its rewarded ad.
void ShopController::ExitShopNoConfirm() {
  DoExitAndSetupNextScene();
}

void ShopController::DoExitAndSetupNextScene() {
  if (ShopFlow* game = ShopFlow::Current()) {
    // No level controller counts as a normal level. Without a ShopFlow no scene is set up and the
    // panel is just hidden.
    const bool bonus =
        LevelController::instance != nullptr && LevelController::instance->isLevelBonus;
    if (bonus) {
      game->SetupBonusScene(false);
    } else {
      game->SetupScene(false);
    }
  }
  SetActive(shopPanel, false);
}

// ---- buttons ---------------------------------------------------------------------------------

std::vector<std::int32_t> ShopController::RandomPurchaseCandidates() const {
  // Works from the open panel's notPurchasedID as last read, so GetPurchased must have run after
  // the latest change of ownership. With {0, 2, 5} unowned and item 5 of type None, the result is
  // {2}.
  std::vector<std::int32_t> candidates;
  const ShopPanel* panel = PanelOf(_shopState);
  if (panel == nullptr) return candidates;
  for (const std::int32_t id : panel->notPurchasedID) {
    if (id == 0) continue;
    const PurchaseType type = [&] {
      switch (_shopState) {
        case ShopState::SMOKE: {
          const SmokeData* item = getSmokeData(id);
          // An id that the catalogue doesn't know is treated as None and so is never drawn.
          return item ? item->purchaseType : PurchaseType::None;
        }
        case ShopState::BACKGROUND: {
          const BackgroundData* item = getBackgroundData(id);
          return item ? item->purchaseType : PurchaseType::None;
        }
        // Cars are handled after the switch, which also gives the lambda a return value for a
        // state outside the enum's names.
        case ShopState::CAR:
          break;
      }
      const CarData* item = getCarData(id);
      return item ? item->purchaseType : PurchaseType::None;
    }();
    if (type != PurchaseType::None) candidates.push_back(id);
  }
  return candidates;
}

void ShopController::SetPurchaseButtonState() {
  // The look is on when the coins reach the price and something is left to draw: at a price of
  // 500, 500 coins are enough and 499 are not. The second line overrides the first when there are
  // no candidates.
  SwitchLook(purchaseButton, StoredCoins() >= defaultPrice);
  if (RandomPurchaseCandidates().empty()) SwitchLook(purchaseButton, false);
}

void ShopController::SetDefaultAdsButtonState() {
  if (!adsCoinButton) return;
  SwitchLook(adsCoinButton, true);
  adsCoinButton->ChangeOffText("", false);
  if (adsCoinButton->button) adsCoinButton->button->set_interactable(true);
}

float ShopController::getRandomItem(int max) {
  // The result is a whole number from 0 to max - 1 held in a float; a max of 5 gives 0 to 4. A max
  // below 1 returns 0 without advancing the sequence.
  if (max < 1) return 0.f;
  // SplitMix64: a fixed seed per shop, so a replayed session buys the same items.
  random_state_ += 0x9E3779B97F4A7C15ull;
  // Mixing is done on a copy, so the state itself moves by the fixed step alone and the sequence
  // stays repeatable.
  std::uint64_t z = random_state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z % static_cast<std::uint64_t>(max));
}

void ShopController::OnRandomPurchaseItem() {
  // Ownership is read again at the click, so the draw can't pick from a list that was filled
  // before an item was obtained elsewhere.
  for (ShopState kind : {ShopState::CAR, ShopState::SMOKE, ShopState::BACKGROUND}) {
    if (ShopPanel* panel = PanelOf(kind)) panel->GetPurchased();
  }
  // Tested before the analytics call, so a click without enough coins is not logged as a purchase
  // click.
  if (StoredCoins() < defaultPrice) return;
  switch (_shopState) {
    case ShopState::BACKGROUND:
      GameAnalytics::LogButtonClick("shop_background", "button_random_buy_background");
      break;
    case ShopState::SMOKE:
      GameAnalytics::LogButtonClick("shop_smoke", "button_random_buy_smoke");
      break;
    case ShopState::CAR:
      GameAnalytics::LogButtonClick("shop_car", "button_random_buy_car");
      break;
  }
  // Only items that can be bought are drawn: never the default item 0, never one without a
  // purchase path, so a draw can never spend coins on nothing.
  const std::vector<std::int32_t> candidates = RandomPurchaseCandidates();
  if (candidates.empty()) {
    engine::Log::Info("No more items to purchase");
    return;
  }
  const auto index = static_cast<std::size_t>(getRandomItem(static_cast<int>(candidates.size())));
  // A float holds whole numbers exactly only up to 2^24, so a larger index could round up to
  // size(). The clamp keeps it in range, and size() - 1 can't wrap because an empty list has
  // already returned.
  const std::int32_t id = candidates[std::min(index, candidates.size() - 1)];
  // A draw costs defaultPrice whatever the item's own price is. Ads items can be drawn as well,
  // since the candidate list leaves out just None.
  ShopSaveData::From(engine()).PurchaseItem(_shopState, std::to_string(id), defaultPrice);
  // Rebuilding comes first because the button state is worked out from the panel's refreshed list;
  // in the other order the item just bought would still count as a candidate.
  RebuildPanel(_shopState);
  SetPurchaseButtonState();
  RefreshCoinText();
}

void ShopController::OnWatchAdsAddCoin() {
  PlayUiSound(engine(), "ButtonClick");
  ShopFlow* game = ShopFlow::Current();
  // Both a missing controller and no available rewarded ad end here, before any ad is requested,
  // so none of the three callbacks will run.
  if (!adsController || !adsController->mediation().IsRewardedAvailable()) {
    if (game != nullptr) game->OnNoAdsAvailable();
    return;
  }
  // Coins are added in the success action alone; the other two just show the failure text.
  adsController->ShowRewardedAds("Add_Coin", Later(this, &ShopController::OnSuccessAddCoin),
                                 Later(this, &ShopController::OnFailedAddCoin),
                                 Later(this, &ShopController::OnFailWatchReward));
}

void ShopController::OnSuccessAddCoin() {
  GameAnalytics::RewardedAdsSuccess("button_shop_add_coin");
  IncreaseCoin(300);
}

void ShopController::OnFailedAddCoin() {
  if (ShopFlow* game = ShopFlow::Current()) game->OnFailedAdsText();
}

void ShopController::OnFailWatchReward() {
  if (ShopFlow* game = ShopFlow::Current()) game->OnFailedAdsText();
}

void ShopController::IncreaseCoin(int value) {
  const int start = StoredCoins();
  // Stored first: leaving the shop (or the app) during the count-up keeps every coin.
  PlayerProgress(Services(engine()).store).Set(stored::kCoin, start + value);
  // A reward may arrive while an earlier one is still counting. With 100 coins and two rewards of
  // 300, the second count starts from the stored 400 and runs to 700; the first is stopped so that
  // the two don't write the text in turn.
  if (coin_count_) StopRoutine(coin_count_);
  coin_count_ = StartRoutine(IncreaseCoinRoutine(start, value));
}

engine::Routine ShopController::IncreaseCoinRoutine(int start, int value) {
  PlayUiSound(engine(), "Coin");
  // For 300 coins this gives 30 steps of about 0.017 seconds, so the count takes around half a
  // second. A value under 10 gives no steps, and the test below then also avoids dividing by zero.
  const int steps = value / 10;
  if (steps > 0) {
    const float wait = 0.5f / static_cast<float>(steps);
    for (int i = 0; i <= steps; ++i) {
      if (coinText) coinText->set_text(std::to_string(start + i * 10));
      co_await engine::WaitForSeconds(wait);
    }
  }
  // The last text comes from the store, which covers what steps of ten leave out: 25 coins count
  // up to start + 20 and then show start + 25. The purchase button is updated here too, after the
  // count has ended.
  RefreshCoinText();
  SetPurchaseButtonState();
}

void ShopController::OnWathAdsTryBackground() {
  PlayUiSound(engine(), "ButtonClick");
  // Trying what the player already has would spend an ad on nothing.
  const std::int32_t selected = bgPanelController ? bgPanelController->currentSelectedID : 0;
  // Background 0 is refused without asking the panel, and a missing panel also yields 0, so no ad
  // is shown in that case.
  if (selected == 0 || (bgPanelController && bgPanelController->IsOwned(selected))) {
    engine::Log::Info("Try background refused: background " + std::to_string(selected) +
                      " is already owned");
    return;
  }
  ShopFlow* game = ShopFlow::Current();
  if (!adsController || !adsController->mediation().IsRewardedAvailable()) {
    if (game != nullptr) game->OnNoAdsAvailable();
    return;
  }
  adsController->ShowRewardedAds("Try_Background",
                                 Later(this, &ShopController::OnSuccessTryBackground),
                                 Later(this, &ShopController::OnFailedTryBackground),
                                 Later(this, &ShopController::OnFailWatchReward));
}

void ShopController::OnSuccessTryBackground() {
  // The selection is read again when the ad succeeds, so the trial uses the background selected at
  // that moment, not a copy from the click.
  const std::int32_t selected = bgPanelController ? bgPanelController->currentSelectedID : 0;
  const BackgroundData* background = getBackgroundData(selected);
  GameAnalytics::RewardedAdsSuccess("button_shop_try_background_" +
                                    (background ? background->backgroundName : std::string()) +
                                    "_" + std::to_string(selected));
  // Both trial fields are set before leaving because the exit sets up the next scene at once.
  // Nothing is saved as owned here.
  isTryingBackground = true;
  tryingBackgroundID = selected;
  ExitShopNoConfirm();
}

void ShopController::OnFailedTryBackground() {
  engine::Log::Info("Try background failed");
  if (ShopFlow* game = ShopFlow::Current()) game->OnFailedAdsText();
}

// ---- stored ownership ------------------------------------------------------------------------

void ShopController::CheckSavedDataShop() {
  ShopSaveData::From(engine()).CheckSavedDataShop();
}

// The store decides first: if it refuses, the function returns false with the panel, coin text and
// sound untouched. After a success the panel is rebuilt before the button state that depends on
// it.
bool ShopController::PurchaseItem(ShopState kind, std::int32_t id, std::int32_t price) {
  if (!ShopSaveData::From(engine()).PurchaseItem(kind, std::to_string(id), price)) return false;
  RebuildPanel(kind);
  SetPurchaseButtonState();
  RefreshCoinText();
  PlayUiSound(engine(), "WinSound");
  return true;
}

bool ShopController::PurchaseItem(const std::string& id, std::int32_t price) {
  const auto parsed = OwnedIdList::ParseId(id);
  // The text must be a complete id: "12x" returns false and never reaches the store. The purchase
  // applies to whichever tab is open.
  return parsed && PurchaseItem(_shopState, *parsed, price);
}

void ShopController::SavePurchaseData(ShopState kind, std::int32_t id) {
  // Takes no price. When the store returns false there is nothing new to draw, so the refresh is
  // skipped.
  if (!ShopSaveData::From(engine()).SavePurchaseData(kind, std::to_string(id))) return;
  RebuildPanel(kind);
  SetPurchaseButtonState();
  RefreshCoinText();
}

void ShopController::SavePurchaseData(const std::string& id) {
  if (const auto parsed = OwnedIdList::ParseId(id)) SavePurchaseData(_shopState, *parsed);
}

void ShopController::SaveClaimItemData(RewardType type, std::int32_t id) {
  // The save data maps the reward type to a shop kind; an empty result means there is no panel to
  // rebuild.
  if (const std::optional<ShopState> kind =
          ShopSaveData::From(engine()).SaveClaimItemData(type, id)) {
    RebuildPanel(*kind);
  }
}

std::int32_t ShopController::GetWatchedAdsData(ShopState kind, std::int32_t id) const {
  return ShopSaveData::From(engine()).GetWatchedAdsData(kind, std::to_string(id));
}

void ShopController::SavePurchaseAdsData(ShopState kind, std::int32_t id, std::int32_t adsCount,
                                         const std::function<void()>& callback) {
  // The count is stored before the callback runs, so the callback can already read the new value.
  // No panel is rebuilt here.
  ShopSaveData::From(engine()).SavePurchaseAdsData(kind, std::to_string(id), adsCount);
  if (callback) callback();
}

// Callers must test the result of this and the two getters below, as it is null whenever no
// catalogue was loaded.
const CarData* ShopController::getCarData(int id) const {
  return shopDatabase ? shopDatabase->getCarData(id) : nullptr;
}
const SmokeData* ShopController::getSmokeData(int id) const {
  return shopDatabase ? shopDatabase->getSmokeData(id) : nullptr;
}
const BackgroundData* ShopController::getBackgroundData(int id) const {
  return shopDatabase ? shopDatabase->getBackgroundData(id) : nullptr;
}

void ShopController::GetPurchasedCar() {
  // The panel does the full read when there is one. Without it, just the current car id is taken
  // from the store, so that id is known even before the screen is built.
  if (carPanelController) {
    carPanelController->GetPurchasedCar();
    return;
  }
  currentCarID = ShopSaveData::From(engine()).GetCurrentID(ShopState::CAR);
}

// Returns a reference to the member itself, so assigning to the result changes the shop's current
// id for that kind.
std::int32_t& ShopController::CurrentIDOf(ShopState kind) {
  switch (kind) {
    case ShopState::SMOKE:
      return currentSmokeID;
    case ShopState::BACKGROUND:
      return currentBGID;
    case ShopState::CAR:
      break;
  }
  return currentCarID;
}

// The result can be null, for instance before the screen is built, so callers test it.
ShopPanel* ShopController::PanelOf(ShopState kind) const {
  switch (kind) {
    case ShopState::SMOKE:
      return smokePanelController.get();
    case ShopState::BACKGROUND:
      return bgPanelController.get();
    case ShopState::CAR:
      break;
  }
  return carPanelController.get();
}

void ShopController::RebuildPanel(ShopState kind) {
  if (ShopPanel* panel = PanelOf(kind)) {
    // The lists are read before the buttons are set up, so that the buttons are prepared from
    // current ownership.
    panel->GetPurchased();
    panel->SetupButtons();
  }
}

void ShopController::RefreshCoinText() {
  if (coinText) coinText->set_text(std::to_string(StoredCoins()));
}

// Asks the save data each time instead of keeping a copy, so price checks and the coin text follow
// a change at once.
std::int32_t ShopController::StoredCoins() const {
  return ShopSaveData::From(engine()).coins();
}

}  // namespace inkway
