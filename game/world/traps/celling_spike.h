#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Rigidbody2D;
}

namespace inkway {

// Spikes hanging from the ceiling. They hold still (a static body) until they drop: as soon
// as play starts, or, with isDropOnTrigger, only when a bound action calls DropSpikes. Once
// dropped they fall under gravity; the "KILLZONE" tag on their tips does the harm.
class CellingSpike : public engine::Component {
 public:
  bool isDropOnTrigger = false;
  bool isDestroyOnTouchGround = false;
  engine::Ref<engine::Rigidbody2D> selfRig;
  bool isDropped = false;

  void DropSpikes();

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::TypeBuilder<CellingSpike>& t);
};

}  // namespace inkway
