/*
 * Gives ShopPanel the background tab's own behaviour: item data, button pictures, selection marks,
 * log names and the two-layer preview. Catalogue data comes from the ShopController, the applied
 * id is kept in ShopSaveData, and currentSelectedID follows the latest selection pass, which can
 * differ from the applied one.
 */
#include "game/shop/bg_panel.h"

#include "engine/core/engine.h"
#include "engine/prefab/engine_components.h"
#include "game/flow/shop_flow.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void BGPanel::Reflect(engine::TypeBuilder<BGPanel>& t) {
  using Buttons = std::vector<engine::Ref<ButtonShop>> BGPanel::*;
  // The buttons member is inherited, so its pointer has a base class type; the cast turns it into
  // a BGPanel member pointer for the builder.
  t.Field("bgButtons", static_cast<Buttons>(&BGPanel::buttons));
}

ShopItemInfo BGPanel::InfoOf(std::int32_t id) const {
  const BackgroundData* background = shop() ? shop()->getBackgroundData(id) : nullptr;
  // No shop or an unknown id yields a default-constructed info.
  if (background == nullptr) return {};
  return {background->backgroundName, background->purchaseType, background->price,
          background->adsCount};
}

// Needs a shop: shop() is used here without a null check. An id without data gets an empty picture
// name.
void BGPanel::InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                         std::int32_t watched) {
  const BackgroundData* background = shop()->getBackgroundData(id);
  button.InitBackground(background ? background->backgroundPreview : std::string(),
                        info.purchaseType, info.price, info.adsCount, watched);
}

// Marks the stored, applied background and leaves currentSelectedID alone, unlike SelectionPass.
void BGPanel::BeforeLooks() {
  const std::int32_t applied = ShopSaveData::From(engine()).GetCurrentID(ShopState::BACKGROUND);
  for (const std::int32_t id : fullListID) {
    if (ButtonShop* button = ButtonOf(id)) {
      if (id == applied) {
        button->Selected();
      } else {
        button->Deselected();
      }
    }
  }
}

// An owned background 3 named "Sky" gives "button_bg_unlocked_Sky_3".
std::string BGPanel::ClickButtonName(std::int32_t id, const ShopItemInfo& info) const {
  return std::string(IsOwned(id) ? "button_bg_unlocked_" : "button_bg_locked_") + info.name + "_" +
         std::to_string(id);
}

std::string BGPanel::Placement(std::int32_t id) const {
  return "Buy_BackGround_" + std::to_string(id);
}

void BGPanel::PreviewAndApply(std::int32_t id) {
  // Stored first, so the choice is kept even when SetPreview returns early.
  SetPlay(id);
  SetPreview(id);
}

// Moves the mark to one button; an id outside fullListID leaves every listed button unmarked.
void BGPanel::SelectionPass(std::int32_t id) {
  currentSelectedID = id;
  for (const std::int32_t each : fullListID) {
    if (ButtonShop* button = ButtonOf(each)) {
      if (each == id) {
        button->Selected();
      } else {
        button->Deselected();
      }
    }
  }
}

// Both layers are looked up before either image changes, so an unknown id or an absent flow leaves
// the previous pair on screen.
void BGPanel::SetPreview(std::int32_t id) {
  ShopController* controller = shop();
  if (controller == nullptr) return;
  engine::Sprite under;
  engine::Sprite upper;
  if (id != 0) {
    const BackgroundData* background = controller->getBackgroundData(id);
    if (background == nullptr) return;
    under = engine::ArtSprite(engine(), background->backgroundSpriteUnder);
    upper = engine::ArtSprite(engine(), background->backgroundSpriteUpper);
  } else {
    const ShopFlow* game = ShopFlow::Current();
    if (game == nullptr) return;
    under = game->levelBackgroundUnder();
    upper = game->levelBackgroundUpper();
  }
  if (controller->shopBackgroundPanelUnder) controller->shopBackgroundPanelUnder->set_sprite(under);
  if (controller->shopBackgroundPanelUpper) controller->shopBackgroundPanelUpper->set_sprite(upper);
}

void BGPanel::SetPlay(std::int32_t id) {
  ShopSaveData::From(engine()).SetCurrentID(ShopState::BACKGROUND, id);
}

}  // namespace inkway
