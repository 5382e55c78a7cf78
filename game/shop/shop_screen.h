#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace inkway {

class BGPanel;
class ButtonChangeState;
class CarPanel;
class SmokePanel;

// The parts of the shop screen the shop drives: the panel itself, its previews, tabs, tab
// contents and buttons. The screen's prefab names them; the shop takes them when it builds
// the screen.
struct ShopScreenParts {
  engine::Ref<engine::Image> shopBackgroundPanelUpper;
  engine::Ref<engine::Image> shopBackgroundPanelUnder;
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<engine::Button> closeShopPanelButton;
  engine::Ref<ButtonChangeState> purchaseButton;
  engine::Ref<ButtonChangeState> adsCoinButton;
  engine::Ref<engine::Button> adsCoinTextButton;
  engine::Ref<ButtonChangeState> adsTryBGButton;
  engine::Ref<engine::Text> coinText;
  engine::Ref<ButtonChangeState> btnShopCar;
  engine::Ref<engine::GameObject> shopCarPanel;
  engine::Ref<CarPanel> carPanelController;
  engine::Ref<engine::Image> carPreview;
  engine::Ref<ButtonChangeState> btnShopSmoke;
  engine::Ref<engine::GameObject> shopSmokePanel;
  engine::Ref<SmokePanel> smokePanelController;
  engine::Ref<ButtonChangeState> btnShopBackground;
  engine::Ref<engine::GameObject> shopBackgroundPanel;
  engine::Ref<BGPanel> bgPanelController;
};

// The root of the shop screen's prefab: where its parts are.
class ShopScreen : public engine::Component, public ShopScreenParts {
 public:
  static void Reflect(engine::TypeBuilder<ShopScreen>& t);
};

}  // namespace inkway
