#pragma once

namespace engine {
class TypeRegistry;
}

namespace inkway {

// Registers the drawing and car world's components for prefabs: LineScript,
// LineDrawController, CarController, CarRoofGroundCheck, SpawnPoint, VehicleSpawnController,
// GoalController, Stickman.
bool RegisterWorldComponents(engine::TypeRegistry& types);

}  // namespace inkway
