#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace inkway {

class CarController;

// Sits on the roof sensor (a trigger) of a car: a roof that lands on the ground wrecks the car.
class CarRoofGroundCheck : public engine::Component {
 public:
  engine::Ref<CarController> carControl;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void Reflect(engine::TypeBuilder<CarRoofGroundCheck>& t) {
    t.Field("carControl", &CarRoofGroundCheck::carControl);
  }
};

}  // namespace inkway
