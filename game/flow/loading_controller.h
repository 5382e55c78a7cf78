#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace inkway {

// The loading screen. Until its progress bar, car animation and consent flow are built, it
// hands over at its first update: the game controller initialises, the shop restores saved
// purchases and reads the applied car, and the current level is built, in that order.
class LoadingController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingCanvas;

  void CompleteLoad();
  void OnConsentFinished();

  void Start() override;

  static void Reflect(engine::TypeBuilder<LoadingController>& t) {
    t.Field("loadingCanvas", &LoadingController::loadingCanvas);
  }
};

}  // namespace inkway
