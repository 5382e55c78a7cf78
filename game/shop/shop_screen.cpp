/*
 * Binds the nineteen parts of the shop screen, which ShopScreen inherits from ShopScreenParts, to
 * string names, so the prefab's references can be filled in by name. It holds no behaviour of its
 * own.
 */
#include "game/shop/shop_screen.h"

#include "game/settings/button_change_state.h"
#include "game/shop/bg_panel.h"
#include "game/shop/car_panel.h"
#include "game/shop/smoke_panel.h"

namespace inkway {

void ShopScreen::Reflect(engine::TypeBuilder<ShopScreen>& t) {
  // Each string is the name by which the prefab knows the part, so renaming a member in C++ must
  // leave its string alone unless the prefab changes with it. A part added to ShopScreenParts
  // needs a line here too.
  t.Field("shopBackgroundPanelUpper", &ShopScreen::shopBackgroundPanelUpper)
      .Field("shopBackgroundPanelUnder", &ShopScreen::shopBackgroundPanelUnder)
      .Field("shopPanel", &ShopScreen::shopPanel)
      .Field("closeShopPanelButton", &ShopScreen::closeShopPanelButton)
      .Field("purchaseButton", &ShopScreen::purchaseButton)
      .Field("adsCoinButton", &ShopScreen::adsCoinButton)
      .Field("adsCoinTextButton", &ShopScreen::adsCoinTextButton)
      .Field("adsTryBGButton", &ShopScreen::adsTryBGButton)
      .Field("coinText", &ShopScreen::coinText)
      .Field("btnShopCar", &ShopScreen::btnShopCar)
      .Field("shopCarPanel", &ShopScreen::shopCarPanel)
      .Field("carPanelController", &ShopScreen::carPanelController)
      .Field("carPreview", &ShopScreen::carPreview)
      .Field("btnShopSmoke", &ShopScreen::btnShopSmoke)
      .Field("shopSmokePanel", &ShopScreen::shopSmokePanel)
      .Field("smokePanelController", &ShopScreen::smokePanelController)
      .Field("btnShopBackground", &ShopScreen::btnShopBackground)
      .Field("shopBackgroundPanel", &ShopScreen::shopBackgroundPanel)
      .Field("bgPanelController", &ShopScreen::bgPanelController);
}

}  // namespace inkway
