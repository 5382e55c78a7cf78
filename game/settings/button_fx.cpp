/*
 * Runs the wiggle as a looping routine that starts one short rotation tween after another. Shake
 * sets the state, and SetAnimation clears the old motion before starting a new one. The wanted
 * state outlives disabling, so OnEnable can resume it.
 */
#include "game/settings/button_fx.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/game_services.h"

namespace inkway {
namespace {

// The last angle is 0, so the button rests upright. Five steps of 0.08 s and a rest of 1 s give a
// cycle of about 1.4 s.
constexpr std::array<float, 5> kWiggleDegrees = {-12.f, 12.f, -8.f, 8.f, 0.f};
constexpr float kWiggleStep = 0.08f;
constexpr float kRest = 1.f;

}  // namespace

void ButtonFX::Shake(bool isShake) {
  if (!isShake) {
    isShaking = false;
    SetAnimation(false);
    return;
  }
  // A repeated request leaves the running wiggle alone; restarting it each time would keep
  // snapping the button back to upright.
  if (isShaking) return;
  engine::Log::Info("Set anim !!!!");
  isShaking = true;
  SetAnimation(true);
}

void ButtonFX::SetAnimation(bool on) {
  is_shake_ = on;
  if (wiggle_) StopRoutine(wiggle_);
  wiggle_ = {};
  // The tween goes before the angle is reset, or it would go on turning the button away from 0.
  Services(engine()).tweens.Kill(transform());
  transform().SetLocalEulerZ(0.f);
  // On an inactive object only the wish is stored, and OnEnable starts the routine later.
  if (on && gameObject().activeInHierarchy()) wiggle_ = StartRoutine(Wiggle());
}

void ButtonFX::OnEnable() {
  if (is_shake_) SetAnimation(true);  // a routine stops with its object; pick the wiggle up
}

void ButtonFX::OnDisable() {
  Services(engine()).tweens.Kill(transform());
  transform().SetLocalEulerZ(0.f);
}

engine::Routine ButtonFX::Wiggle() {
  engine::TweenManager& tweens = Services(engine()).tweens;
  for (;;) {
    for (const float degrees : kWiggleDegrees) {
      tweens.LocalRotate(transform(), degrees, kWiggleStep).SetEase(engine::Ease::Linear);
      co_await engine::WaitForSeconds(kWiggleStep);
    }
    co_await engine::WaitForSeconds(kRest);
  }
}

}  // namespace inkway
