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

// Connects the other folders to the one game controller: each Current() hands out
// GameController::instance as the interface asked for, and the methods below pass requests on to
// controllers and images held in screens. Nothing is kept here, so each answer reflects the scene
// references at the moment of the call. The pointers returned are borrowed and can be null.
OnGamePlay WorldFlow::OnPlay;

WorldFlow* WorldFlow::Current() {
  // The conversion to a base class keeps null as null, so callers get null while instance is
  // unset.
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

// Clears the trial marks only; the pictures stay until ApplyBackgrounds next runs, which shows a
// trial only when the flag is set and the id is not 0.
void GameController::EndBackgroundTrial() {
  if (!screens.shopController) return;
  screens.shopController->tryingBackgroundID = 0;
  screens.shopController->isTryingBackground = false;
}

void GameController::DoVibrate() {
  if (screens.settingController) screens.settingController->DoVibrate();
}

const ShopDatabase* GameController::Catalogue() const {
  return screens.shopController ? screens.shopController->shopDatabase.get() : nullptr;
}

void GameController::TempMuteAudio() {
  if (screens.settingController) screens.settingController->TempMuteAudio();
}

void GameController::ReturnFromTempMuteAudio() {
  if (screens.settingController) screens.settingController->ReturnFromTempMuteAudio();
}

ConfirmPopupController* GameController::confirmPopup() const {
  return screens.confirmPopupController.get();
}

// Gives the level's own layer, even while a bought background covers it; without the image the
// result is a default Sprite.
engine::Sprite GameController::levelBackgroundUnder() const {
  return screens.backGroundL1 ? screens.backGroundL1->sprite() : engine::Sprite{};
}

engine::Sprite GameController::levelBackgroundUpper() const {
  return screens.backGroundL2 ? screens.backGroundL2->sprite() : engine::Sprite{};
}

// Reached through the shop controller, so without a shop there is no ads controller either.
AdsController* GameController::adsController() const {
  return screens.shopController ? screens.shopController->adsController.get() : nullptr;
}

RateUsPanel* GameController::rateUsPanel() const {
  return screens.rateUsController.get();
}

EndgameController* GameController::endgame() const {
  return screens.endgameController.get();
}

}  // namespace inkway
