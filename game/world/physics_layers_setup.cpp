/*
 * Names the three layers of the drawing world and turns off collision between the Line layer and
 * every layer, itself included.
 */
#include "game/world/physics_layers_setup.h"

#include "engine/physics/physics_layers.h"

namespace inkway {

void ConfigurePhysicsLayers(engine::PhysicsLayers& layers) {
  layers.SetLayerName(kNoDrawLayer, "NoDraw");
  layers.SetLayerName(kCarLayer, "Car");
  layers.SetLayerName(kLineLayer, "Line");
  for (int other = 0; other < engine::PhysicsLayers::kCount; ++other) {
    layers.SetLayerCollision(kLineLayer, other, false);
  }
}

}  // namespace inkway
