#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace inkway {

// Kept for levels that carry it; placing vehicles is the spawn points' job.
class VehicleSpawnController : public engine::Component {
 public:
  void SpawnVehicle(int /*id*/) {}

  static void Reflect(engine::TypeBuilder<VehicleSpawnController>& t) {
    t.Method("SpawnVehicle", &VehicleSpawnController::SpawnVehicle);
  }
};

}  // namespace inkway
