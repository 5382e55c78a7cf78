/*
 * Walks a level's node tree and reports what sticks out of the play area. CheckPlayArea first
 * resolves the world placement of the nodes, then chooses a box for an active node by its
 * components: fixed rectangles for cars, flags and figures, collider extents for traps and no-draw
 * zones. The checked flags keep parts below an already measured node from being reported again,
 * which relies on parents coming before their children in the node list.
 */
#include "tools/level/level_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/component_type.h"
#include "tools/level/level_geometry.h"

namespace tools::level {
namespace {

using engine::Vec2;

// What a component of the node takes up on screen, when it is one the player must see.
struct Thing {
  const char* what;
  std::optional<Box> box;
};

bool Has(const engine::PrefabNode& node, std::string_view type) {
  return std::any_of(node.components.begin(), node.components.end(),
                     [type](const engine::PrefabComponent& c) { return c.type->name() == type; });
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

// Climbs the parents until one is marked as checked. The climb ends at node 0, the root, without
// testing it. Cars, flags and figures set the mark too, so whatever hangs below them is skipped as
// well.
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
      // The corners are local to the node, so its rotation and scale change the box. An unturned,
      // unscaled car at x 2.1 reaches 2.8, past kRight at 2.7625, and is reported.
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
      // A trap with no collider in its subtree leaves the box empty; it is then passed over
      // without a mark, and the nodes below it are judged on their own.
      AddSubtreeColliders(box, asset, at, i);
    } else if (node.layer == no_draw_layer && node.parent == 0) {
      // A no-draw zone may run off the sides and the bottom, never over the title bar.
      AddColliders(box, node, at[i]);
      if (!box.empty() && box.max.y > PlayArea::kTop) {
        // to_string writes six decimals, 3.000000, and the first four characters leave 3.00 for
        // the message.
        issues->push_back({LevelIssue::Severity::Error, file, node.json_path,
                           "the zone '" + node.name + "' (" + Extent(box) +
                               ") reaches into the title bar (above y " +
                               std::to_string(PlayArea::kTop).substr(0, 4) + ")"});
      }
      continue;
    }
    if (what == nullptr || box.empty()) continue;
    // Marked whether or not the box fits, so the parts of a trap that passes are not measured a
    // second time.
    checked[i] = true;
    if (box.min.x < PlayArea::kLeft || box.max.x > PlayArea::kRight ||
        box.min.y < PlayArea::kBottom || box.max.y > PlayArea::kTop) {
      // The limits are spelled out as text here, so a change to PlayArea needs the same change in
      // this message. A box that just touches a limit is allowed.
      issues->push_back({LevelIssue::Severity::Error, file, node.json_path,
                         std::string("the ") + what + " '" + node.name + "' (" + Extent(box) +
                             ") is not inside the play area (x -2.76..2.76, y -4.95..3.00)"});
    }
  }
}

}  // namespace tools::level
