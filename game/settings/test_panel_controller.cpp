/*
 * Connects the developer panel's buttons to three actions: jumping to a level, setting the coin
 * balance and resetting shop progress. Typed text goes through ParseNumber first, and text it
 * refuses leads to no action. The level jump goes through the current SettingsFlow, while coins
 * and shop data are written straight to the settings store.
 */
#include "game/settings/test_panel_controller.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/flow/settings_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void TestPanelController::Reflect(engine::TypeBuilder<TestPanelController>& t) {
  t.Field("Panel", &TestPanelController::Panel)
      .Field("openPanelButton", &TestPanelController::openPanelButton)
      .Field("closePanelButton", &TestPanelController::closePanelButton)
      .Field("GoLevelButton", &TestPanelController::GoLevelButton)
      .Field("levelField", &TestPanelController::levelField)
      .Field("SetCoinButton", &TestPanelController::SetCoinButton)
      .Field("coinField", &TestPanelController::coinField)
      .Field("ResetShopButton", &TestPanelController::ResetShopButton);
}

std::optional<std::int32_t> TestPanelController::ParseNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Refuses empty text, a value outside 32 bits and trailing characters. "+12" gives 12; "12a"
  // stops at the 'a', so ptr differs from end and there is no value.
  if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void TestPanelController::Awake() {
  if (Panel) Panel->SetActive(false);
  // Seven characters allow at most 9999999, which equals kMaxCoins.
  if (coinField) coinField->set_characterLimit(7);
  if (levelField) levelField->set_characterLimit(6);
  // Each listener tests this Ref before use, in case the component is gone when the click arrives.
  const engine::Ref<TestPanelController> self(this);
  auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  };
  bind(GoLevelButton, [self] {
    if (!self || !self->levelField) return;
    // Unreadable text leaves the panel open and the level unchanged.
    if (const auto level = ParseNumber(self->levelField->text())) self->GoToLevel(*level);
  });
  bind(openPanelButton, [self] {
    if (self) self->OpenPanel(true);
  });
  bind(closePanelButton, [self] {
    if (self) self->OpenPanel(false);
  });
  bind(SetCoinButton, [self] {
    if (!self || !self->coinField) return;
    if (const auto coin = ParseNumber(self->coinField->text())) self->SetCoin(*coin);
  });
  bind(ResetShopButton, [self] {
    if (self) self->ResetShop();
  });
}

// Clears both fields on opening and on closing, so a number typed earlier cannot be submitted by
// accident later.
void TestPanelController::OpenPanel(bool isDoOpen) {
  GameAnalytics::LogButtonClick(
      "dev_tool", std::string("button_open_dev_tool_") + (isDoOpen ? "True" : "False"));
  if (Panel) Panel->SetActive(isDoOpen);
  if (levelField) levelField->set_text("");
  if (coinField) coinField->set_text("");
}

// Logs the number as given and then raises it to at least 1: -3 is logged as "button_go_level_-3"
// and leads to level 1. No upper limit is applied here. Without a current flow the panel just
// closes.
void TestPanelController::GoToLevel(int lv) {
  GameAnalytics::LogButtonClick("dev_tool", "button_go_level_" + std::to_string(lv));
  if (lv <= 0) lv = 1;
  if (SettingsFlow* game = SettingsFlow::Current()) game->TestSetLevel(lv);
  OpenPanel(false);
}

// A negative amount is logged as a click but changes nothing; one above kMaxCoins is lowered to it
// with a warning. The panel stays open.
void TestPanelController::SetCoin(int coin) {
  GameAnalytics::LogButtonClick("dev_tool", "button_set_coin");
  if (coin < 0) return;
  if (coin > kMaxCoins) {
    engine::Log::Warning("Dev tool: coin balance capped at " + std::to_string(kMaxCoins));
    coin = kMaxCoins;
  }
  PlayerProgress(Services(engine()).store).Set(stored::kCoin, coin);
}

// Puts each kind's purchased and current entries back to their initial values and deletes the ad
// counters. Works without a shop too: the catalogue sizes then count as 0, and the fixed list at
// the end is still deleted.
void TestPanelController::ResetShop() {
  GameAnalytics::LogButtonClick("dev_tool", "button_reset_shop");
  const ShopController* shop = ShopController::instance;
  const ShopDatabase* db = shop ? shop->shopDatabase.get() : nullptr;
  engine::SettingsStore& store = Services(engine()).store;
  PlayerProgress progress(store);
  for (const ShopKindKeys& keys : kShopKindKeys) {
    progress.Set(keys.purchased, keys.purchased.initial);
    // Only item 0 stays owned, so it is also the applied one: an applied item the player no
    // longer owns would keep showing in play.
    progress.Set(keys.current, keys.current.initial);
    std::size_t count = 0;
    if (db != nullptr) {
      switch (keys.kind) {
        case ShopState::CAR:
          count = db->carDatas.size();
          break;
        case ShopState::SMOKE:
          count = db->smokeDatas.size();
          break;
        case ShopState::BACKGROUND:
          count = db->backgroundDatas.size();
          break;
      }
    }
    for (std::size_t id = 0; id < count; ++id) {
      // Counter keys are the kind's prefix followed by the item id, so a catalogue of 3 items
      // clears ids 0, 1 and 2.
      store.DeleteKey(std::string(keys.adsPrefix) + std::to_string(id));
    }
  }
  // The fixed counter list of earlier catalogues, in case the catalogue shrank since.
  const std::pair<std::string_view, int> earlier[] = {
      {stored::kAdsBackgroundPrefix, 1}, {stored::kAdsBackgroundPrefix, 2},
      {stored::kAdsBackgroundPrefix, 3}, {stored::kAdsCarPrefix, 1},
      {stored::kAdsCarPrefix, 3},        {stored::kAdsCarPrefix, 4},
      {stored::kAdsCarPrefix, 8},        {stored::kAdsSmokePrefix, 1},
      {stored::kAdsSmokePrefix, 2},      {stored::kAdsSmokePrefix, 3}};
  for (const auto& [prefix, id] : earlier)
    store.DeleteKey(std::string(prefix) + std::to_string(id));
}

}  // namespace inkway
