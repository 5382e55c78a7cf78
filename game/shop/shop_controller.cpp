#include "game/shop/shop_controller.h"

#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/game_controller.h"
#include "game/sdkglue/ads_controller.h"
#include "game/shop/shop_database_loader.h"
#include "game/shop/shop_save_data.h"

namespace inkway {

void ShopController::Reflect(engine::TypeBuilder<ShopController>& t) {
  t.Field("adsController", &ShopController::adsController)
      .Field("isTryingBackground", &ShopController::isTryingBackground)
      .Field("tryingBackgroundID", &ShopController::tryingBackgroundID);
}

void ShopController::Awake() {
  if (shopDatabase != nullptr) return;
  if (auto* assets = engine().service<engine::AddressableLoader>()) {
    ShopDatabaseLoadResult loaded = ShopDatabaseLoader::LoadFromAssets(assets->assets_root());
    shopDatabase = loaded.database;  // a broken catalogue logged itself; play goes on without
  }
}

void ShopController::ShowShop() {
  engine::Log::Info("ShopController ShowShop");
}

void ShopController::CheckSavedDataShop() {
  if (auto saved = ShopSaveData::From(engine())) saved->CheckSavedDataShop();
}

void ShopController::GetPurchasedCar() {
  auto saved = ShopSaveData::From(engine());
  if (!saved || shopDatabase == nullptr) return;
  currentCarID = saved->GetPurchasedCar(*shopDatabase).currentID;
}

void ShopController::OnFailWatchReward() {
  if (GameController::instance != nullptr) GameController::instance->OnFailedAdsText();
}

}  // namespace inkway
