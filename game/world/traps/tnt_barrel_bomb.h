#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace inkway {

// An explosive barrel. It holds still until a car touches it, or, with isDetonateOnDrop, until
// a bound action drops it and it lands on the ground. The blast destroys every player car
// within radius of the barrel; cars further away are not harmed by it. Every qualifying touch
// blasts again.
class TNTBarrelBomb : public engine::Component {
 public:
  // Blast radius in world units.
  float radius = 2.f;
  engine::Ref<engine::SkeletonAnimation> explosiveVFX;
  // Sound group of the blast.
  std::string explosiveSFX = "Explosive";
  bool isDetonateOnDrop = false;
  engine::Ref<engine::Rigidbody2D> selfRig;

  void DropBarrel();
  void DetonateBarrel();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::TypeBuilder<TNTBarrelBomb>& t);
};

}  // namespace inkway
