#pragma once

#include "engine/reflection/type_builder.h"
#include "game/shop/shop_panel.h"

namespace inkway {

// The smoke-trail tab: each button plays the trail itself; button 0 (no bought trail) shows the
// default background's picture instead. A trail becomes the applied one only once it is owned.
class SmokePanel : public ShopPanel {
 public:
  ShopState kind() const override { return ShopState::SMOKE; }

  void GetPurchasedSmoke() { GetPurchased(); }
  void OnClickSmokeButton(std::int32_t id) { OnClickButton(id); }
  void SetSmokePreview(std::int32_t id) { SetPreview(id); }
  void SetSmokePlay(std::int32_t id) { SetPlay(id); }

  void SetPreview(std::int32_t) override {}  // the button itself shows the trail
  void SetPlay(std::int32_t id) override;

  static void Reflect(engine::TypeBuilder<SmokePanel>& t);

 protected:
  ShopItemInfo InfoOf(std::int32_t id) const override;
  void InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                  std::int32_t watched) override;
  int FirstSetUpButton() const override { return 1; }
  void SetUpButtonZero(ButtonShop& button) override;
  void OwnedLook(ButtonShop& button) override { button.SmokeUnlocked(); }
  void NotOwnedLook(ButtonShop& button) override { button.SmokeLocked(); }
  std::string ScreenName() const override { return "shop_smoke"; }
  std::string ClickButtonName(std::int32_t id, const ShopItemInfo& info) const override;
  std::string Placement(std::int32_t id) const override;
  void PreviewAndApply(std::int32_t id) override { SetPlay(id); }
  bool PreviewsUnowned() const override { return false; }
};

}  // namespace inkway
