#pragma once

#include "engine/reflection/type_builder.h"
#include "game/shop/shop_panel.h"

namespace inkway {

// The background tab: a click applies the background, then shows it behind the shop. Every
// button takes part in the selection mark, and the last one clicked is what a trial shows.
class BGPanel : public ShopPanel {
 public:
  std::int32_t currentSelectedID = 0;

  ShopState kind() const override { return ShopState::BACKGROUND; }

  void GetPurchasedBG() { GetPurchased(); }
  void OnClickBGButton(std::int32_t id) { OnClickButton(id); }
  void SetBGPreview(std::int32_t id) { SetPreview(id); }
  void SetBGPlay(std::int32_t id) { SetPlay(id); }

  // Background 0 is the level's own: the shop shows the pictures the level screen shows.
  void SetPreview(std::int32_t id) override;
  void SetPlay(std::int32_t id) override;

  static void Reflect(engine::TypeBuilder<BGPanel>& t);

 protected:
  ShopItemInfo InfoOf(std::int32_t id) const override;
  void InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                  std::int32_t watched) override;
  void OwnedLook(ButtonShop& button) override { button.BGUnlocked(); }
  void NotOwnedLook(ButtonShop& button) override { button.BGLocked(); }
  void BeforeLooks() override;
  std::string ScreenName() const override { return "shop_bg"; }
  std::string ClickButtonName(std::int32_t id, const ShopItemInfo& info) const override;
  std::string Placement(std::int32_t id) const override;
  void PreviewAndApply(std::int32_t id) override;
  void SelectionPass(std::int32_t id) override;
  bool RefreshCounterOnUnlock() const override { return true; }
  // The player sees the background behind the shop while deciding, and a trial tries it.
  void BeforeObtaining(std::int32_t id) override {
    SetPreview(id);
    SelectionPass(id);
  }
};

}  // namespace inkway
