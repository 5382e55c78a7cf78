#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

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
