#include "game/shop/smoke_panel.h"

#include "engine/core/engine.h"
#include "engine/prefab/engine_components.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void SmokePanel::Reflect(engine::TypeBuilder<SmokePanel>& t) {
  using Buttons = std::vector<engine::Ref<ButtonShop>> SmokePanel::*;
  t.Field("smokeButton", static_cast<Buttons>(&SmokePanel::buttons));
}

ShopItemInfo SmokePanel::InfoOf(std::int32_t id) const {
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
  const engine::Sprite picture = engine::ArtSprite(engine(), background->backgroundSpriteUnder);
  if (button.ProdImage) button.ProdImage->set_sprite(picture);
  if (button.CoverImage) button.CoverImage->set_sprite(picture);
}

std::string SmokePanel::ClickButtonName(std::int32_t id, const ShopItemInfo& info) const {
  return "button_smoke_" + info.name + "_" + std::to_string(id);
}

std::string SmokePanel::Placement(std::int32_t id) const {
  return "Buy_Smoke_" + std::to_string(id);
}

void SmokePanel::SetPlay(std::int32_t id) {
  if (auto saved = ShopSaveData::From(engine())) saved->SetCurrentID(ShopState::SMOKE, id);
}

}  // namespace inkway
