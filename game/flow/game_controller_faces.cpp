// The game controller as the other folders of the game see it: each face holds only what its
// folder asks of the course of play.
#include "game/flow/game_controller.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/endgame/endgame_controller.h"
#include "game/settings/rate_us_panel.h"
#include "game/settings/setting_controller.h"
#include "game/shop/shop_controller.h"

namespace inkway {

OnGamePlay WorldFlow::OnPlay;

WorldFlow* WorldFlow::Current() {
  return GameController::instance;
}
const ReplayFlow* ReplayFlow::Current() {
  return GameController::instance;
}
AdsFlow* AdsFlow::Current() {
  return GameController::instance;
}
ShopFlow* ShopFlow::Current() {
  return GameController::instance;
}
EndgameFlow* EndgameFlow::Current() {
  return GameController::instance;
}
SettingsFlow* SettingsFlow::Current() {
  return GameController::instance;
}

void GameController::EndBackgroundTrial() {
  if (!shopController) return;
  shopController->tryingBackgroundID = 0;
  shopController->isTryingBackground = false;
}

void GameController::DoVibrate() {
  if (settingController) settingController->DoVibrate();
}

const ShopDatabase* GameController::Catalogue() const {
  return shopController ? shopController->shopDatabase.get() : nullptr;
}

void GameController::TempMuteAudio() {
  if (settingController) settingController->TempMuteAudio();
}

void GameController::ReturnFromTempMuteAudio() {
  if (settingController) settingController->ReturnFromTempMuteAudio();
}

ConfirmPopupController* GameController::confirmPopup() const {
  return confirmPopupController.get();
}

engine::Sprite GameController::levelBackgroundUnder() const {
  return backGroundL1 ? backGroundL1->sprite() : engine::Sprite{};
}

engine::Sprite GameController::levelBackgroundUpper() const {
  return backGroundL2 ? backGroundL2->sprite() : engine::Sprite{};
}

AdsController* GameController::adsController() const {
  return shopController ? shopController->adsController.get() : nullptr;
}

RateUsPanel* GameController::rateUsPanel() const {
  return rateUsController.get();
}

EndgameController* GameController::endgame() const {
  return endgameController.get();
}

}  // namespace inkway
