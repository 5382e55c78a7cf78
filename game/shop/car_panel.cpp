/*
 * Supplies the car half of the shared shop tab: catalogue lookups for names, images and prices,
 * button setup, analytics names, and what a click applies. Both previewing and playing go through
 * the id, the first to the picture on the shop screen and the second to the saved current car.
 */
#include "game/shop/car_panel.h"

#include "engine/core/engine.h"
#include "engine/prefab/engine_components.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void CarPanel::Reflect(engine::TypeBuilder<CarPanel>& t) {
  using Buttons = std::vector<engine::Ref<ButtonShop>> CarPanel::*;
  // The button list is a member of the base class, so its pointer is cast to a CarPanel member
  // pointer to suit this builder.
  t.Field("carButtons", static_cast<Buttons>(&CarPanel::buttons));
}

ShopItemInfo CarPanel::InfoOf(std::int32_t id) const {
  // With no shop or an unknown id the result is a default ShopItemInfo.
  const CarData* car = shop() ? shop()->getCarData(id) : nullptr;
  if (car == nullptr) return {};
  return {car->carName, car->purchaseType, car->price, car->adsCount};
}

void CarPanel::InitButton(ButtonShop& button, std::int32_t id, const ShopItemInfo& info,
                          std::int32_t watched) {
  const CarData* car = shop()->getCarData(id);
  button.Init(car ? car->carImage : std::string(), info.purchaseType, info.price, info.adsCount,
              watched);
}

std::string CarPanel::ClickButtonName(std::int32_t id, const ShopItemInfo& info) const {
  return "button_car_" + info.name + "_" + std::to_string(id);
}

std::string CarPanel::Placement(std::int32_t id) const {
  return "Buy_Car_" + std::to_string(id);
}

void CarPanel::PreviewAndApply(std::int32_t id) {
  // SetPreview may return early on an unknown id or a missing picture; SetPlay still stores the
  // id.
  SetPreview(id);
  SetPlay(id);
}

void CarPanel::SetPreview(std::int32_t id) {
  ShopController* controller = shop();
  const CarData* car = controller ? controller->getCarData(id) : nullptr;
  if (car == nullptr || !controller->carPreview) return;
  controller->carPreview->set_sprite(engine::ArtSprite(engine(), car->carPreviewImage));
}

void CarPanel::SetPlay(std::int32_t id) {
  ShopSaveData::From(engine()).SetCurrentID(ShopState::CAR, id);
}

}  // namespace inkway
