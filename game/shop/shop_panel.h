#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/shop/button_shop.h"
#include "game/shop/purchase_type.h"
#include "game/shop/shop_state.h"

namespace inkway {

class ShopController;

// What a panel needs to know of one catalogue item.
struct ShopItemInfo {
  std::string name;
  PurchaseType purchaseType = PurchaseType::None;
  std::int32_t price = 0;
  std::int32_t adsCount = 0;
};

// One shop tab: its ownership lists, one ButtonShop per catalogue item (button i shows item i)
// and what a click on an item does: apply an owned item, buy it with coins (or one rewarded ad
// when short of coins), count a rewarded ad towards an ad-unlocked item, or preview it.
// CarPanel, SmokePanel and BGPanel fill in what differs between the kinds.
class ShopPanel : public engine::Component {
 public:
  std::vector<std::int32_t> fullListID;
  std::vector<std::int32_t> purchasedID;
  std::vector<std::int32_t> notPurchasedID;
  std::vector<engine::Ref<ButtonShop>> buttons;

  virtual ShopState kind() const = 0;

  // Rebuilds the three lists from the stored settings and copies the applied id into the
  // shop controller.
  void GetPurchased();
  void SetupButtons();
  void SetupIconButton();
  void OnClickButton(std::int32_t id);
  bool IsOwned(std::int32_t id) const;
  // The button of item `id`; null when the scene has none for it.
  ButtonShop* ButtonOf(std::int32_t id) const;

  // A rewarded ad for item `id` paid out: a coin item is granted; an ad item counts one more
  // watched ad and is granted once enough were watched.
  void OnItemRewarded(std::int32_t id, bool countsTowardsUnlock);

  virtual void SetPreview(std::int32_t id) = 0;
  virtual void SetPlay(std::int32_t id) = 0;

 protected:
  ShopController* shop() const;
  std::int32_t ItemCount() const;
  virtual ShopItemInfo InfoOf(std::int32_t id) const = 0;
  virtual void InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                          std::int32_t watched) = 0;
  virtual int FirstSetUpButton() const { return 0; }
  virtual void SetUpButtonZero(ButtonShop&) {}
  virtual void OwnedLook(ButtonShop& button) { button.Unlocked(); }
  virtual void NotOwnedLook(ButtonShop& button) { button.Locked(); }
  virtual void BeforeLooks() {}
  virtual std::string ScreenName() const = 0;
  virtual std::string ClickButtonName(std::int32_t id, const ShopItemInfo& info) const = 0;
  virtual std::string Placement(std::int32_t id) const = 0;
  // Preview and apply in the kind's order.
  virtual void PreviewAndApply(std::int32_t id) = 0;
  // Cars and trails mark the clicked one among the owned buttons; backgrounds among all.
  virtual void SelectionPass(std::int32_t id);
  virtual bool PreviewsUnowned() const { return true; }
  // Before the ad or purchase of an item not owned yet (backgrounds: preview and mark it).
  virtual void BeforeObtaining(std::int32_t) {}
  // Backgrounds rewrite the ad counter before an unlock they complete.
  virtual bool RefreshCounterOnUnlock() const { return false; }

 private:
  void AddClickAction(ButtonShop& button, std::int32_t id);
  void GrantAndApply(std::int32_t id, std::int32_t price);
  void RequestRewarded(std::int32_t id, bool countsTowardsUnlock);
};

}  // namespace inkway
