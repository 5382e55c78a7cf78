#include "game/settings/button_fx.h"

#include "engine/core/log.h"

namespace inkway {

void ButtonFX::Shake(bool isShake) {
  if (!isShake) {
    isShaking = false;
    return;
  }
  if (isShaking) return;
  engine::Log::Info("Set anim !!!!");
  isShaking = true;
}

}  // namespace inkway
