#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"

namespace inkway {

// The shake hint of a button (the restart button when a car is stuck): while on, the button
// wiggles a few times, rests a second, and wiggles again.
class ButtonFX : public engine::Component {
 public:
  bool isShaking = false;

  void Shake(bool isShake);
  // The animation's switch; follows Shake.
  bool IsShake() const { return is_shake_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ButtonFX>& t) {
    t.Field("isShaking", &ButtonFX::isShaking);
  }

 private:
  void SetAnimation(bool on);
  engine::Routine Wiggle();

  bool is_shake_ = false;
  engine::RoutineHandle wiggle_;
};

}  // namespace inkway
