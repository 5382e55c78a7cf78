/*
 * Declares the car tab as a set of overrides: the shared panel drives the clicks and button setup,
 * and asks this class for whatever differs between item kinds.
 */
#pragma once

#include "engine/reflection/type_builder.h"
#include "game/shop/shop_panel.h"

namespace inkway {

// The car tab: a click previews the car's large picture, then applies it.
class CarPanel : public ShopPanel {
 public:
  ShopState kind() const override { return ShopState::CAR; }

  // These car-named calls forward to the shared ones and add nothing, so a change of behaviour
  // belongs in the overrides below, where both names pick it up.
  void GetPurchasedCar() { GetPurchased(); }
  void OnClickCarButton(std::int32_t id) { OnClickButton(id); }
  void SetCarPreview(std::int32_t id) { SetPreview(id); }
  void SetCarPlay(std::int32_t id) { SetPlay(id); }

  void SetPreview(std::int32_t id) override;
  void SetPlay(std::int32_t id) override;

  static void Reflect(engine::TypeBuilder<CarPanel>& t);

 protected:
  ShopItemInfo InfoOf(std::int32_t id) const override;
  void InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                  std::int32_t watched) override;
  std::string ScreenName() const override { return "shop_car"; }
  std::string ClickButtonName(std::int32_t id, const ShopItemInfo& info) const override;
  std::string Placement(std::int32_t id) const override;
  void PreviewAndApply(std::int32_t id) override;
};

}  // namespace inkway
