// The game controller as the other folders of the game see it: each face holds only what its
// folder asks of the course of play.
#include "game/flow/game_controller.h"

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

}  // namespace inkway
