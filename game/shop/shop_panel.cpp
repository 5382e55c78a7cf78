/*
 * Drives one shop tab from stored ownership to button looks, and from a click to an applied,
 * bought or ad-earned item. Set-up fills the buttons from the catalogue, reloads the ownership
 * lists and then styles and wires each button by them. A click on an owned item applies it at
 * once; for other items the purchase type picks coins, a rewarded ad or a mere preview. Coin and
 * ad routes meet in GrantAndApply, which goes through the shop controller so that the stored data
 * changes before the item is applied.
 */
#include "game/shop/shop_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/shop_flow.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/ui_sound.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

ShopController* ShopPanel::shop() const {
  return ShopController::instance;
}

// Zero without a controller or catalogue, so the panel then has no items to set up.
std::int32_t ShopPanel::ItemCount() const {
  ShopController* controller = shop();
  if (controller == nullptr || controller->shopDatabase == nullptr) return 0;
  const ShopDatabase& db = *controller->shopDatabase;
  switch (kind()) {
    case ShopState::SMOKE:
      return static_cast<std::int32_t>(db.smokeDatas.size());
    case ShopState::BACKGROUND:
      return static_cast<std::int32_t>(db.backgroundDatas.size());
    case ShopState::CAR:
      break;
  }
  return static_cast<std::int32_t>(db.carDatas.size());
}

// Replaces all three lists together. Nothing here limits purchasedID to the catalogue's size, so
// code that walks it must expect ButtonOf to return null.
void ShopPanel::GetPurchased() {
  ShopOwnership owned = ShopSaveData::From(engine()).GetPurchased(kind(), ItemCount());
  fullListID = std::move(owned.fullList);
  purchasedID = std::move(owned.ownedList);
  notPurchasedID = std::move(owned.notOwnedList);
  if (ShopController* controller = shop()) controller->CurrentIDOf(kind()) = owned.currentID;
}

bool ShopPanel::IsOwned(std::int32_t id) const {
  for (const std::int32_t owned : purchasedID) {
    if (owned == id) return true;
  }
  return false;
}

ButtonShop* ShopPanel::ButtonOf(std::int32_t id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= buttons.size()) return nullptr;
  return buttons[static_cast<std::size_t>(id)].get();
}

void ShopPanel::SetupIconButton() {
  ShopController* controller = shop();
  if (controller == nullptr) return;
  const std::int32_t count = ItemCount();
  // A mismatch is logged and tolerated: with 5 items and 4 buttons, item 4 finds no button and is
  // skipped, while surplus buttons are never reached by the loop below.
  if (static_cast<std::int32_t>(buttons.size()) != count) {
    engine::Log::Warning(ScreenName() + " has " + std::to_string(buttons.size()) + " buttons for " +
                         std::to_string(count) + " items");
  }
  // A kind whose loop starts after 0 gives button 0 its own set-up here; otherwise the loop covers
  // it.
  if (FirstSetUpButton() > 0) {
    if (ButtonShop* zero = ButtonOf(0)) SetUpButtonZero(*zero);
  }
  for (std::int32_t id = FirstSetUpButton(); id < count; ++id) {
    ButtonShop* button = ButtonOf(id);
    if (button == nullptr) continue;
    InitButton(*button, id, InfoOf(id), controller->GetWatchedAdsData(kind(), id));
  }
}

// The order matters: the buttons are filled first, GetPurchased then refreshes the lists and the
// applied id, the looks follow from those lists, and the applied mark goes on last, over the owned
// look.
void ShopPanel::SetupButtons() {
  BeforeLooks();
  SetupIconButton();
  GetPurchased();
  for (const std::int32_t id : purchasedID) {
    if (ButtonShop* button = ButtonOf(id)) {
      OwnedLook(*button);
      AddClickAction(*button, id);
    }
  }
  for (const std::int32_t id : notPurchasedID) {
    if (ButtonShop* button = ButtonOf(id)) {
      NotOwnedLook(*button);
      AddClickAction(*button, id);
    }
  }
  if (ShopController* controller = shop()) {
    if (ButtonShop* applied = ButtonOf(controller->CurrentIDOf(kind()))) applied->Selected();
  }
}

void ShopPanel::AddClickAction(ButtonShop& button, std::int32_t id) {
  // Old handlers go first, or each further SetupButtons would add one more and a single click
  // would act several times.
  button.RemoveAllEventButton();
  button.AddEventOnClickButton([self = engine::Ref<ShopPanel>(this), id] {
    if (!self) return;
    GameAnalytics::LogButtonClick(self->ScreenName(), self->ClickButtonName(id, self->InfoOf(id)));
    self->OnClickButton(id);
  });
}

void ShopPanel::OnClickButton(std::int32_t id) {
  const ShopItemInfo info = InfoOf(id);
  ButtonShop* button = ButtonOf(id);
  if (IsOwned(id)) {
    PreviewAndApply(id);
    SelectionPass(id);
  } else {
    // The button's own type wins over the catalogue's; the catalogue serves when the item has no
    // button.
    const PurchaseType type = button != nullptr ? button->pType() : info.purchaseType;
    if (type != PurchaseType::None) BeforeObtaining(id);
    switch (type) {
      case PurchaseType::Coin: {
        // At price 300, a balance of 300 buys the item. A balance of 250 asks for one rewarded ad
        // instead, which grants the item without taking coins.
        if (ShopSaveData::From(engine()).coins() >= info.price) {
          GrantAndApply(id, info.price);
        } else {
          RequestRewarded(id, false);
        }
        break;
      }
      case PurchaseType::Ads:
        RequestRewarded(id, true);
        break;
      case PurchaseType::None:
        engine::Log::Info("What's wrong ? " + std::to_string(id));
        if (PreviewsUnowned()) SetPreview(id);
        SelectionPass(id);
        break;
    }
  }
  PlayUiSound(engine(), "ButtonClick");
}

// PurchaseItem comes first because it can refuse and because it rebuilds the panel: SelectionPass
// walks purchasedID, which must already hold the new id for its button to be marked. A price of 0
// grants an item already paid for with ads.
void ShopPanel::GrantAndApply(std::int32_t id, std::int32_t price) {
  ShopController* controller = shop();
  if (controller == nullptr || !controller->PurchaseItem(kind(), id, price)) return;
  PreviewAndApply(id);
  SelectionPass(id);
}

void ShopPanel::RequestRewarded(std::int32_t id, bool countsTowardsUnlock) {
  ShopController* controller = shop();
  AdsController* ads = controller ? controller->adsController.get() : nullptr;
  auto failed = [] {
    if (ShopFlow* game = ShopFlow::Current()) game->OnFailedAdsText();
  };
  if (ads == nullptr) {
    failed();
    return;
  }
  // The reward may arrive after the panel is gone, so the callback holds a Ref and tests it
  // instead of keeping a bare pointer.
  auto rewarded = [self = engine::Ref<ShopPanel>(this), id, countsTowardsUnlock] {
    if (self) self->OnItemRewarded(id, countsTowardsUnlock);
  };
  ads->ShowRewardedAds(Placement(id), rewarded, failed, failed);
}

void ShopPanel::OnItemRewarded(std::int32_t id, bool countsTowardsUnlock) {
  if (!countsTowardsUnlock) {
    GrantAndApply(id, 0);
    return;
  }
  ShopController* controller = shop();
  if (controller == nullptr) return;
  const std::int32_t watched = controller->GetWatchedAdsData(kind(), id) + 1;
  // Stored before the comparison, so progress is kept when more ads are needed. With 3 needed and
  // 1 stored, the next ad stores 2 and updates the counter; the one after stores 3 and grants the
  // item.
  controller->SavePurchaseAdsData(kind(), id, watched);
  ButtonShop* button = ButtonOf(id);
  const std::int32_t needed = button ? button->b_adsCount : InfoOf(id).adsCount;
  if (watched >= needed) {
    if (button != nullptr && RefreshCounterOnUnlock()) button->UpdateAdsCount(watched);
    GrantAndApply(id, 0);
  } else if (button != nullptr) {
    button->UpdateAdsCount(watched);
  }
}

// Touches owned buttons alone. For an id that is not owned, as after a click on an unowned item of
// type None, each owned button ends up deselected.
void ShopPanel::SelectionPass(std::int32_t id) {
  for (const std::int32_t owned : purchasedID) {
    if (ButtonShop* button = ButtonOf(owned)) {
      if (owned == id) {
        button->Selected();
      } else {
        button->Deselected();
      }
    }
  }
}

}  // namespace inkway
