#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
}  // namespace engine

namespace inkway {

// A laser beam between two emitters. The beam's collider (tagged "KILLZONE") is the harmful
// part; a triggerable laser keeps it off until a bound action calls LazerOn. Nothing switches
// a laser off again.
class LazerTrap : public engine::Component {
 public:
  bool isTriggerable = false;
  engine::Ref<engine::LineRenderer> lazerRenderer;
  engine::Ref<engine::Collider2D> lazerCollider;
  engine::Ref<engine::GameObject> lazerTop;
  engine::Ref<engine::GameObject> lazerBottom;

  void LazerOn();

  void Start() override;

  static void Reflect(engine::TypeBuilder<LazerTrap>& t);
};

}  // namespace inkway
