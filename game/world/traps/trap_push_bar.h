#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class GameObject;
}

namespace inkway {

enum class LiftType { UP = 0, DOWN = 1 };
inline constexpr engine::EnumEntry<LiftType> kLiftTypeNames[] = {{LiftType::UP, "UP"},
                                                                 {LiftType::DOWN, "DOWN"}};
inline std::span<const engine::EnumEntry<LiftType>> EnumNames(LiftType) {
  return kLiftTypeNames;
}

// A bar that a bound action lifts. It starts at the end opposite to its type (an UP bar at
// downPoint) and DoLift carries it to the end its type names over timeLift seconds. The bar
// moves vertically only, to the marker's local height, so the markers and the bar should be
// siblings.
class TrapPushBar : public engine::Component {
 public:
  LiftType type = LiftType::UP;
  engine::Ref<engine::GameObject> pushBar;
  engine::Ref<engine::GameObject> upPoint;
  engine::Ref<engine::GameObject> downPoint;
  float timeLift = 1.f;

  void DoLift();

  void Start() override;

  static void Reflect(engine::TypeBuilder<TrapPushBar>& t);

 private:
  void LiftTo(const engine::Ref<engine::GameObject>& point);
};

}  // namespace inkway
