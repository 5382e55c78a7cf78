#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {
class PrefabAsset;
struct PrefabNode;
}  // namespace engine

namespace tools::level {

// An axis-aligned box in world units; empty until a point is added.
struct Box {
  engine::Vec2 min{1e9f, 1e9f};
  engine::Vec2 max{-1e9f, -1e9f};
  void Add(engine::Vec2 p);
  bool empty() const { return min.x > max.x; }
};

// A node's placement in the world: origin, rotation (radians) and scale, parents applied.
struct Placement {
  engine::Vec2 origin;
  float angle = 0.f;
  engine::Vec2 scale{1.f, 1.f};

  engine::Vec2 Apply(engine::Vec2 local) const;
};

// The world placement of every node of a level, in the asset's node order.
std::vector<Placement> Placements(const engine::PrefabAsset& asset);

void AddRect(Box& box, const Placement& at, engine::Vec2 min, engine::Vec2 max);

// Adds the world extent of the node's own box, circle and polygon colliders.
void AddColliders(Box& box, const engine::PrefabNode& node, const Placement& at);

}  // namespace tools::level
