#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace inkway {

// Sits on the win panel: its banner object is switched on once the panel has popped in and
// off whenever the panel is hidden.
class WinPopupController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _objShowHideBanner;

  void EnableShowHideBannerController();

  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<WinPopupController>& t) {
    t.Field("_objShowHideBanner", &WinPopupController::_objShowHideBanner);
  }
};

}  // namespace inkway
