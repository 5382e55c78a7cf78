/*
 * Registers the world's component classes under the names by which prefabs refer to them, and
 * reports whether every registration succeeded.
 */
#include "game/world/world_components.h"

#include "engine/reflection/type_registry.h"
#include "game/world/car_controller.h"
#include "game/world/car_roof_ground_check.h"
#include "game/world/goal_controller.h"
#include "game/world/line_draw_controller.h"
#include "game/world/line_script.h"
#include "game/world/spawn_point.h"
#include "game/world/stickman.h"
#include "game/world/vehicle_spawn_controller.h"

namespace inkway {

bool RegisterWorldComponents(engine::TypeRegistry& types) {
  bool ok = types.Register<LineScript>("LineScript");
  // `&=` evaluates its right side even when `ok` is already false, so one failed registration does
  // not skip the rest, and the result stays false to the end. Changing one of these strings leaves
  // prefabs that use the old name without their type.
  ok &= types.Register<LineDrawController>("LineDrawController");
  ok &= types.Register<CarController>("CarController");
  ok &= types.Register<CarRoofGroundCheck>("CarRoofGroundCheck");
  ok &= types.Register<SpawnPoint>("SpawnPoint");
  ok &= types.Register<VehicleSpawnController>("VehicleSpawnController");
  ok &= types.Register<GoalController>("GoalController");
  ok &= types.Register<Stickman>("Stickman");
  return ok;
}

}  // namespace inkway
