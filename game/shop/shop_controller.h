#pragma once

#include <memory>

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/shop/shop_database.h"

namespace inkway {

class AdsController;

// The shop. Until its screen is built it holds what the rest of the game reads from it (the
// route to the ad rules, the catalogue, a tried background, the applied car) and restores the
// saved-purchase defaults; opening it only logs.
class ShopController : public engine::Component {
 public:
  engine::Ref<AdsController> adsController;
  // The catalogue; loaded from the assets folder at Awake when nothing set it before.
  std::shared_ptr<const ShopDatabase> shopDatabase;
  bool isTryingBackground = false;
  int tryingBackgroundID = 0;
  int currentCarID = 0;

  void ShowShop();
  // Writes the defaults of the ownership and selection keys that are missing.
  void CheckSavedDataShop();
  // Reads the applied car into currentCarID (the car panel's job once the panels exist).
  void GetPurchasedCar();
  // A rewarded ad ended without its reward: the failed-ad notice.
  void OnFailWatchReward();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ShopController>& t);
};

}  // namespace inkway
