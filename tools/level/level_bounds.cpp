#include "tools/level/level_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/component_type.h"

namespace tools::level {
namespace {

using engine::Vec2;

struct Box {
  Vec2 min{1e9f, 1e9f};
  Vec2 max{-1e9f, -1e9f};
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  bool empty() const { return min.x > max.x; }
};

// A node's placement in the world: origin, rotation (radians) and scale, parents applied.
struct Placement {
  Vec2 origin;
  float angle = 0.f;
  Vec2 scale{1.f, 1.f};

  Vec2 Apply(Vec2 local) const {
    const Vec2 s{local.x * scale.x, local.y * scale.y};
    const float c = std::cos(angle);
    const float n = std::sin(angle);
    return origin + Vec2{s.x * c - s.y * n, s.x * n + s.y * c};
  }
};

std::vector<Placement> Placements(const engine::PrefabAsset& asset) {
  std::vector<Placement> out(asset.nodes().size());
  constexpr float kRadians = 3.14159265f / 180.f;
  for (std::size_t i = 0; i < asset.nodes().size(); ++i) {
    const engine::PrefabNode& node = asset.nodes()[i];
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
  for (Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) box.Add(at.Apply(corner));
}

Vec2 ReadVec2(const nlohmann::json& data, const char* key, Vec2 fallback) {
  const auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() != 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// What a component of the node takes up on screen, when it is one the player must see.
struct Thing {
  const char* what;
  std::optional<Box> box;
};

bool Has(const engine::PrefabNode& node, std::string_view type) {
  return std::any_of(node.components.begin(), node.components.end(),
                     [type](const engine::PrefabComponent& c) { return c.type->name() == type; });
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
      AddRect(box, at, offset - Vec2{r, r}, offset + Vec2{r, r});
    } else if (type == "PolygonCollider2D") {
      const auto points = c.data.find("points");
      if (points == c.data.end()) continue;
      for (const auto& p : *points)
        box.Add(at.Apply(offset + Vec2{p[0].get<float>(), p[1].get<float>()}));
    }
  }
}

// Every collider in the node's subtree (a trap's parts hang below it).
void AddSubtreeColliders(Box& box, const engine::PrefabAsset& asset,
                         const std::vector<Placement>& at, std::size_t index) {
  AddColliders(box, asset.nodes()[index], at[index]);
  for (std::size_t child : asset.nodes()[index].children)
    AddSubtreeColliders(box, asset, at, child);
}

std::string Extent(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "x %.2f..%.2f, y %.2f..%.2f", b.min.x, b.max.x, b.min.y,
                b.max.y);
  return text;
}

bool InsideTheTrapOfAnother(const engine::PrefabAsset& asset, std::size_t index,
                            const std::vector<bool>& checked) {
  for (int p = asset.nodes()[index].parent; p > 0;
       p = asset.nodes()[static_cast<std::size_t>(p)].parent) {
    if (checked[static_cast<std::size_t>(p)]) return true;
  }
  return false;
}

}  // namespace

void CheckPlayArea(const engine::PrefabAsset& asset, int no_draw_layer, const std::string& file,
                   LevelIssues* issues) {
  const std::vector<Placement> at = Placements(asset);
  std::vector<bool> checked(asset.nodes().size(), false);
  for (std::size_t i = 1; i < asset.nodes().size(); ++i) {
    const engine::PrefabNode& node = asset.nodes()[i];
    if (!node.active || InsideTheTrapOfAnother(asset, i, checked)) continue;
    Box box;
    const char* what = nullptr;
    if (Has(node, "SpawnPoint") || Has(node, "CarController")) {
      what = "car";
      AddRect(box, at[i], {-0.7f, -0.42f}, {0.7f, 0.35f});
    } else if (Has(node, "GoalController")) {
      what = "flag";
      AddRect(box, at[i], {-0.15f, 0.f}, {0.65f, 1.3f});
    } else if (Has(node, "Stickman")) {
      what = "stick figure";
      AddRect(box, at[i], {-0.24f, 0.f}, {0.24f, 0.96f});
    } else if (Has(node, "TrapSaw") || Has(node, "LazerTrap") || Has(node, "CellingSpike") ||
               Has(node, "TNTBarrelBomb") || Has(node, "TrapPushBar") ||
               Has(node, "PressureButton") || node.name == "Cannon") {
      what = "trap";
      AddSubtreeColliders(box, asset, at, i);
    } else if (node.layer == no_draw_layer && node.parent == 0) {
      // A no-draw zone may run off the sides and the bottom, never over the title bar.
      AddColliders(box, node, at[i]);
      if (!box.empty() && box.max.y > PlayArea::kTop) {
        issues->push_back({LevelIssue::Severity::Error, file, node.json_path,
                           "the zone '" + node.name + "' (" + Extent(box) +
                               ") reaches into the title bar (above y " +
                               std::to_string(PlayArea::kTop).substr(0, 4) + ")"});
      }
      continue;
    }
    if (what == nullptr || box.empty()) continue;
    checked[i] = true;
    if (box.min.x < PlayArea::kLeft || box.max.x > PlayArea::kRight ||
        box.min.y < PlayArea::kBottom || box.max.y > PlayArea::kTop) {
      issues->push_back({LevelIssue::Severity::Error, file, node.json_path,
                         std::string("the ") + what + " '" + node.name + "' (" + Extent(box) +
                             ") is not inside the play area (x -2.76..2.76, y -4.95..3.00)"});
    }
  }
}

}  // namespace tools::level
