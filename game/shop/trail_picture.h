#pragma once

#include "engine/art/image.h"
#include "engine/assets/asset_ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace inkway {

// Smoke trails are world particle effects, and canvases draw over the world, so a trail cannot
// show itself on a shop button or a reward panel. These give the interface a picture of it: the
// trail's own effect run behind an emitter that drives like a car, frozen and painted.

// Runs `system` (not yet playing, its object inactive; a throwaway: its emission rate is raised
// so the still reads) for one particle lifetime with its object moving right at a car's pace,
// and paints what is left, each puff with a darker rim: transparent around the puffs, at most
// `max_side` pixels on the longer side. Same settings, same picture.
engine::art::Image PaintTrailStill(engine::ParticleSystem& system, int max_side = 256);

// The picture of the trail `smokePrefab` names, painted once per engine and trail, under the
// name "trail:" and the template path. An empty reference gives an untextured sprite of that name.
engine::Sprite TrailPicture(engine::Engine& engine, const engine::AssetRef& smokePrefab);

// A UI object "Trail Picture" under `parent`, filling the parent's rect: a patch of sky with the
// trail's picture on it ("Trail", aspect kept). Null when no template is named; hidden when
// the template leaves nothing to paint.
engine::GameObject* SpawnTrailPicture(engine::Engine& engine, const engine::AssetRef& smokePrefab,
                                      engine::GameObject* parent);

}  // namespace inkway
