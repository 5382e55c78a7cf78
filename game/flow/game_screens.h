#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace inkway {

class ConfirmPopupController;
class EndgameController;
class LineDrawController;
class RateUsPanel;
class SettingController;
class ShopController;

// The objects of the game scene the course of play drives: where levels go, the line drawer,
// the panels it opens, the main screen's buttons and texts, the background layers, the screen
// confetti and the notices. Read from the scene as one record ("screens"); any may be unset.
struct GameScreens {
  engine::Ref<engine::GameObject> LevelSpawnLocaltion;
  engine::Ref<LineDrawController> drawController;
  engine::Ref<SettingController> settingController;
  engine::Ref<ShopController> shopController;
  engine::Ref<EndgameController> endgameController;
  engine::Ref<RateUsPanel> rateUsController;
  engine::Ref<ConfirmPopupController> confirmPopupController;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> secondaryCustomText;
  engine::Ref<engine::Image> backGroundL1;
  engine::Ref<engine::Image> backGroundL2;
  engine::Ref<engine::Image> backGroundPurchaseL1;
  engine::Ref<engine::Image> backGroundPurchaseL2;
  std::vector<engine::Ref<engine::ParticleSystem>> screenConfetties;
  engine::Ref<engine::GameObject> PanelSkipLevel;
  engine::Ref<engine::Button> btnSkipLevel;
  engine::Ref<engine::Button> btnNoSkipLevel;
  engine::Ref<engine::GameObject> NoInternetPanel;
  engine::Ref<engine::GameObject> AdsCoverPanel;
  engine::Ref<engine::Text> failedRewardAdsText;
  engine::Ref<engine::Text> noAdsAvailableText;
  engine::Ref<engine::GameObject> testPanel;

  // The component types are complete only where the flow is built (game_controller.cpp).
  static void Reflect(engine::RecordBuilder<GameScreens>& r);
};

}  // namespace inkway
