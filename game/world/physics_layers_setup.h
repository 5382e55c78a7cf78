#pragma once

namespace engine {
class PhysicsLayers;
}

namespace inkway {

// Layers of the drawing and car world:
//   8 "NoDraw" - zones the line may not enter and the released line itself;
//   9 "Car"    - car bodies, wheels and their sensors;
//  10 "Line"   - the line while the finger is still drawing it.
// Every pair collides except that "Line" collides with nothing: a line being drawn is a ghost
// that neither pushes nor triggers anything until it is released, when it moves to "NoDraw"
// and collides with everything.
inline constexpr int kNoDrawLayer = 8;
inline constexpr int kCarLayer = 9;
inline constexpr int kLineLayer = 10;

// Names the layers and sets the collision matrix. Call before loading prefabs, then
// engine::SyncLayerNames so the prefab loader knows the same names.
void ConfigurePhysicsLayers(engine::PhysicsLayers& layers);

}  // namespace inkway
