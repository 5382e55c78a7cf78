#pragma once

#include <string>

#include "tools/level/level_issue.h"

namespace engine {
class PrefabAsset;
}

namespace tools::level {

// The part of the world a player can see and reach, in world units: the camera's 5.625 x 10
// view less a margin at the sides and the bottom, and less the title bar with its buttons and
// the hint line at the top.
struct PlayArea {
  static constexpr float kLeft = -2.8125f + 0.05f;
  static constexpr float kRight = 2.8125f - 0.05f;
  static constexpr float kBottom = -5.f + 0.05f;
  static constexpr float kTop = 3.f;
};

// Errors for every car (placed or spawned), flag, stick figure and trap of a level that reaches
// outside the play area, and for every no-draw zone that reaches into the title bar. The
// extents are those of the shipped art: a car 1.4 units long, a flag 0.8 wide and 1.3 tall,
// a figure 1 tall, a trap its colliders.
void CheckPlayArea(const engine::PrefabAsset& asset, int no_draw_layer, const std::string& file,
                   LevelIssues* issues);

}  // namespace tools::level
