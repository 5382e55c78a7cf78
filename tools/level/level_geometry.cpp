/*
 * Turns a level's node tree into world-space boxes. Placements resolves origin, rotation and scale
 * in one pass over the nodes; AddRect and AddColliders then send local corners through a Placement
 * and grow a Box with the results. A Box never shrinks, so one box can gather several colliders or
 * a whole subtree.
 */
#include "tools/level/level_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/component_type.h"

namespace tools::level {
namespace {

using engine::Vec2;

Vec2 ReadVec2(const nlohmann::json& data, const char* key, Vec2 fallback) {
  const auto it = data.find(key);
  // An absent key or a value that is not a two-element array gives the fallback, but an element
  // such as a text makes get throw.
  if (it == data.end() || !it->is_array() || it->size() != 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void Box::Add(Vec2 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

Vec2 Placement::Apply(Vec2 local) const {
  // The order is scale, rotation, then origin. With origin (1, 0), scale (2, 1) and a quarter
  // turn, local (1, 0) becomes (2, 0), then (0, 2), and ends at (1, 2).
  const Vec2 s{local.x * scale.x, local.y * scale.y};
  const float c = std::cos(angle);
  const float n = std::sin(angle);
  return origin + Vec2{s.x * c - s.y * n, s.x * n + s.y * c};
}

std::vector<Placement> Placements(const engine::PrefabAsset& asset) {
  std::vector<Placement> out(asset.nodes().size());
  constexpr float kRadians = 3.14159265f / 180.f;
  for (std::size_t i = 0; i < asset.nodes().size(); ++i) {
    const engine::PrefabNode& node = asset.nodes()[i];
    // Reads the parent's finished entry, so a parent must come before its children in the node
    // list. A negative parent marks a root, which starts from the identity placement.
    const Placement parent =
        node.parent < 0 ? Placement{} : out[static_cast<std::size_t>(node.parent)];
    Placement& p = out[i];
    p.origin = parent.Apply({node.position.x, node.position.y});
    p.angle = parent.angle + node.rotation * kRadians;
    p.scale = {parent.scale.x * node.scale.x, parent.scale.y * node.scale.y};
  }
  return out;
}

void AddRect(Box& box, const Placement& at, Vec2 min, Vec2 max) {
  // All four corners are needed, since after a rotation any of them can be the outermost.
  for (Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) box.Add(at.Apply(corner));
}

void AddColliders(Box& box, const engine::PrefabNode& node, const Placement& at) {
  for (const engine::PrefabComponent& c : node.components) {
    const std::string_view type = c.type->name();
    const Vec2 offset = ReadVec2(c.data, "offset", {0.f, 0.f});
    if (type == "BoxCollider2D") {
      const Vec2 half = ReadVec2(c.data, "size", {1.f, 1.f}) * 0.5f;
      AddRect(box, at, offset - half, offset + half);
    } else if (type == "CircleCollider2D") {
      const float r = c.data.value("radius", 0.5f);
      // The circle goes in as its enclosing square, and the square turns with the node: at 45
      // degrees a radius of 0.5 reaches about 0.71 from the centre.
      AddRect(box, at, offset - Vec2{r, r}, offset + Vec2{r, r});
    } else if (type == "PolygonCollider2D") {
      const auto points = c.data.find("points");
      if (points == c.data.end()) continue;
      for (const auto& p : *points)
        box.Add(at.Apply(offset + Vec2{p[0].get<float>(), p[1].get<float>()}));
    }
  }
}

}  // namespace tools::level
