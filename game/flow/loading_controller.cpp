#include "game/flow/loading_controller.h"

#include "engine/core/log.h"
#include "game/flow/game_controller.h"
#include "game/shop/shop_controller.h"

namespace inkway {

void LoadingController::Start() {
  CompleteLoad();
  OnConsentFinished();
}

void LoadingController::CompleteLoad() {
  GameController* game = GameController::instance;
  if (game == nullptr) {
    engine::Log::Error("Loading screen found no game controller");
    return;
  }
  game->initGameController();
  if (ShopController* shop = game->shopController.get()) {
    shop->CheckSavedDataShop();
    shop->GetPurchasedCar();
  }
}

void LoadingController::OnConsentFinished() {
  if (loadingCanvas) loadingCanvas->SetActive(false);
  if (GameController* game = GameController::instance) game->OnStateLoading();
}

}  // namespace inkway
