#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace inkway {

// A ball a cannon shoots. It spins while it flies and stops spinning when it first hits
// something; it never explodes by itself. Its collider and "KILLZONE" tag do the harm.
class CanonBall : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> explosive;
  engine::Ref<engine::GameObject> ball;

  // One push of direction * power on the ball's body.
  void Fire(engine::Vec2 direction, float power);
  void VisualSpinBall();
  void StopVisualSpinBall();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::TypeBuilder<CanonBall>& t);

  static constexpr float kSpinTime = 0.5f;

 private:
  bool has_collided_ = false;
};

}  // namespace inkway
