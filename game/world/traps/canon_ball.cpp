/*
 * Spins the `ball` object with an endless tween from start until the first collision, and pushes
 * the physics body once per Fire call. The spin acts on the transform of `ball`, while the force
 * goes to the body on the component's own object.
 */
#include "game/world/traps/canon_ball.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/game_services.h"

namespace inkway {

void CanonBall::Start() {
  if (explosive) explosive->gameObject().SetActive(false);
  VisualSpinBall();
}

void CanonBall::Fire(engine::Vec2 direction, float power) {
  auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
  if (body == nullptr) {
    engine::Log::Warning("Cannon ball '" + gameObject().name() + "' has no body to fire");
    return;
  }
  body->AddForce(direction * power);
}

void CanonBall::VisualSpinBall() {
  if (!ball) return;
  // A loop count of -1 repeats without end, so the spin runs until StopVisualSpinBall kills the
  // tweens on this transform.
  Services(engine()).tweens.LocalRotate(ball->transform(), 180.f, kSpinTime).SetLoops(-1);
}

void CanonBall::StopVisualSpinBall() {
  if (!ball) return;
  Services(engine()).tweens.Kill(ball->transform());
}

void CanonBall::OnCollisionEnter2D(const engine::Collision2D&) {
  // Contacts after the first return here, so a spin restarted later through VisualSpinBall is not
  // ended by another hit.
  if (has_collided_) return;
  has_collided_ = true;
  StopVisualSpinBall();
}

void CanonBall::Reflect(engine::TypeBuilder<CanonBall>& t) {
  t.Field("explosive", &CanonBall::explosive)
      .Field("ball", &CanonBall::ball)
      .Method("VisualSpinBall", &CanonBall::VisualSpinBall)
      .Method("StopVisualSpinBall", &CanonBall::StopVisualSpinBall);
}

}  // namespace inkway
