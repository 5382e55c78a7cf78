#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class GameObject;
}

namespace inkway {

// A spinning saw blade. It only turns; the harm comes from the blade's collider and its
// "KILLZONE" tag.
class TrapSaw : public engine::Component {
 public:
  engine::Ref<engine::GameObject> thisTranform;
  // Seconds per half turn.
  float timeRot = 0.5f;

  void Start() override;

  static void Reflect(engine::TypeBuilder<TrapSaw>& t);
};

}  // namespace inkway
