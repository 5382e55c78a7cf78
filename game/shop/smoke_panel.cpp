/*
 * Supplies the smoke-specific parts of a shop tab: item details, button contents, the names built
 * for clicks and placements, and the write that applies a trail. Item data comes from the shop's
 * catalogue by id, and the applied id goes straight to the stored settings. Button 0 stands for no
 * bought trail and takes its picture from background 0.
 */
#include "game/shop/smoke_panel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/prefab/engine_components.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void SmokePanel::Reflect(engine::TypeBuilder<SmokePanel>& t) {
  using Buttons = std::vector<engine::Ref<ButtonShop>> SmokePanel::*;
  // `buttons` is inherited, so its member pointer has the base class's type; the cast turns it
  // into a pointer to a member of SmokePanel. The prefab's name for the list is "smokeButton".
  t.Field("smokeButton", static_cast<Buttons>(&SmokePanel::buttons));
}

ShopItemInfo SmokePanel::InfoOf(std::int32_t id) const {
  // A missing shop and an unknown id both give default item details.
  const SmokeData* smoke = shop() ? shop()->getSmokeData(id) : nullptr;
  if (smoke == nullptr) return {};
  return {smoke->smokeName, smoke->purchaseType, smoke->price, smoke->adsCount};
}

void SmokePanel::InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                            std::int32_t watched) {
  const SmokeData* smoke = shop()->getSmokeData(id);
  button.InitSmoke(smoke ? smoke->smokePrefabShop : engine::AssetRef{}, info.purchaseType,
                   info.price, info.adsCount, watched);
}

void SmokePanel::SetUpButtonZero(ButtonShop& button) {
  if (button.spineSmoke) button.spineSmoke->SetActive(false);
  const BackgroundData* background = shop()->getBackgroundData(0);
  if (background == nullptr) return;
  engine::Sprite picture = engine::ArtSprite(engine(), background->backgroundSpriteUnder);
  if (button.CoverImage) {
    // The tall background is cut to the slot's shape around its horizon (hills under the sky),
    // so the button shows a small scene rather than a sliver.
    const engine::Vec2 slot = button.CoverImage->rectTransform() != nullptr
                                  ? button.CoverImage->rectTransform()->size()
                                  : engine::Vec2{};
    if (slot.x > 0.f && slot.y > 0.f && picture.texture_width > 0 && picture.texture_height > 0) {
      const float picture_aspect =
          static_cast<float>(picture.texture_width) / static_cast<float>(picture.texture_height);
      // Share of the picture's height that fills the slot's shape at full width. A 1000 x 2000
      // picture (aspect 0.5) in a 200 x 100 slot (aspect 2) gives 0.25, so v runs from 0.57 to
      // 0.82. A band above 0.82 starts at the top instead, which keeps uv_min.y from going
      // negative.
      const float band = std::min(1.f, picture_aspect / (slot.x / slot.y));
      constexpr float kHorizonBottom = 0.82f;  // of the picture's height, from the top
      picture.uv_max.y = std::max(kHorizonBottom, band);
      picture.uv_min.y = picture.uv_max.y - band;
    }
    button.CoverImage->set_sprite(picture);
    button.CoverImage->gameObject().SetActive(true);
  }
  // Gets the same crop as the cover; with no CoverImage nothing was cut and it shows the whole
  // picture.
  if (button.ProdImage) button.ProdImage->set_sprite(picture);
}

std::string SmokePanel::ClickButtonName(std::int32_t id, const ShopItemInfo& info) const {
  return "button_smoke_" + info.name + "_" + std::to_string(id);
}

std::string SmokePanel::Placement(std::int32_t id) const {
  return "Buy_Smoke_" + std::to_string(id);
}

// Stores the id without checking ownership or range, so the caller must have settled that the
// trail is owned.
void SmokePanel::SetPlay(std::int32_t id) {
  ShopSaveData::From(engine()).SetCurrentID(ShopState::SMOKE, id);
}

}  // namespace inkway
