#pragma once

#include <string>
#include <vector>

#include "tools/level/level_geometry.h"
#include "tools/level/level_issue.h"
#include "tools/level/reference_lines.h"

namespace engine {
class PrefabAsset;
}

namespace tools::level {

// What a level looks like before anything moves: its ground boxes, where its cars start and
// where their flags stand (world units).
struct GroundPlan {
  std::vector<Box> grounds;
  std::vector<engine::Vec2> cars;
  std::vector<engine::Vec2> flags;
};

GroundPlan ReadLayout(const engine::PrefabAsset& asset);

// Two layouts are the same when each ground box, car and flag of one has a partner in the
// other no more than `tolerance` away (every edge of a box).
bool SameLayout(const GroundPlan& a, const GroundPlan& b, float tolerance);

// How far apart two lines (canvas pixels) lie once one is shifted onto the other: both are
// resampled evenly along their length, their centres put together, and the largest distance
// between matching points taken; the lower of the two drawing directions.
float ShiftedLineDistance(const Line& a, const Line& b);

// How far the centre of one line lies from the other's (canvas pixels).
float CentreDistance(const Line& a, const Line& b);

// One level of a set as the sameness rule sees it.
struct LevelLook {
  int number = 0;
  bool bonus = false;
  std::string file;
  GroundPlan layout;
  const Line* line = nullptr;  // its reference line, when it has one
};

// The course never repeats itself: an error for every pair of levels with the same layout
// (ground, cars and flags within 0.15 units) and every pair whose reference lines are drawn in
// about the same place (centres within a unit) and lie within 20 px of each other after the
// shift. A short flat dash as a lid in one corner and as a bridge in another are two answers;
// the same arch over the middle of the screen twice is one.
inline constexpr float kSameLayoutTolerance = 0.15f;
inline constexpr float kSameLineDistance = 20.f;
inline constexpr float kSamePlace = 192.f;
void CheckSameness(const std::vector<LevelLook>& levels, const std::string& solutions_file,
                   LevelIssues* issues);

}  // namespace tools::level
