#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// The shake hint of a button (the restart button when a car is stuck). The animation itself
// comes with the button effects; for now the switch is kept and logged.
class ButtonFX : public engine::Component {
 public:
  bool isShaking = false;

  void Shake(bool isShake);

  static void Reflect(engine::TypeBuilder<ButtonFX>& t) {
    t.Field("isShaking", &ButtonFX::isShaking);
  }
};

}  // namespace inkway
