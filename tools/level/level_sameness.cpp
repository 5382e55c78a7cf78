/*
 * Reduces a level to its ground boxes, car starts and flag positions, then compares pairs of
 * levels on that plan and on their reference lines, adding an error to the caller's list for each
 * match. ReadLayout makes the plan from a prefab, and CheckSameness works on plans already filled
 * in. Lines are first turned into equally many evenly spaced points, so two lines drawn with
 * different numbers of points can be matched index by index. No state is kept between calls.
 */
#include "tools/level/level_sameness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/component_type.h"
#include "tools/level/level_set.h"

namespace tools::level {
namespace {

using engine::Vec2;

bool Has(const engine::PrefabNode& node, std::string_view type) {
  return std::any_of(node.components.begin(), node.components.end(),
                     [type](const engine::PrefabComponent& c) { return c.type->name() == type; });
}

bool Near(Vec2 a, Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Comparing both corners makes size count as well as position: a box that shares one corner but is
// longer does not match.
bool Near(const Box& a, const Box& b, float tolerance) {
  return Near(a.min, b.min, tolerance) && Near(a.max, b.max, tolerance);
}

// Every item of `a` takes a partner of `b` of its own (greedy, nearest first is not needed:
// items of one level lie far apart compared with the tolerance).
template <typename T>
bool AllPaired(const std::vector<T>& a, const std::vector<T>& b, float tolerance) {
  // With equal counts and one partner per item, pairing all of `a` also uses up all of `b`;
  // without this test extra items in `b` would go unnoticed.
  if (a.size() != b.size()) return false;
  std::vector<bool> taken(b.size(), false);
  for (const T& item : a) {
    bool paired = false;
    for (std::size_t j = 0; j < b.size() && !paired; ++j) {
      if (taken[j] || !Near(item, b[j], tolerance)) continue;
      taken[j] = paired = true;
    }
    if (!paired) return false;
  }
  return true;
}

constexpr int kSamples = 33;

// `kSamples` points evenly spaced along the line.
std::vector<Vec2> Spaced(const Line& line) {
  // An empty line gives no points, and a line of a single point gives that point `kSamples` times.
  std::vector<Vec2> out;
  if (line.empty()) return out;
  std::vector<float> along(line.size(), 0.f);
  for (std::size_t i = 1; i < line.size(); ++i)
    along[i] = along[i - 1] + (line[i] - line[i - 1]).Length();
  const float length = along.back();
  // `at` never decreases, so the search goes on from the last segment instead of starting over.
  // For lengths 0, 10, 40 along the line, k = 16 gives at = 20, which falls in the second segment
  // at t = (20 - 10) / 30, a third of the way.
  std::size_t segment = 0;
  for (int k = 0; k < kSamples; ++k) {
    const float at = length * static_cast<float>(k) / (kSamples - 1);
    while (segment + 2 < line.size() && along[segment + 1] < at) ++segment;
    const std::size_t next = std::min(segment + 1, line.size() - 1);
    const float span = along[next] - along[segment];
    // Repeated points make a segment of zero length, which must not be divided by.
    const float t = span > 0.f ? std::clamp((at - along[segment]) / span, 0.f, 1.f) : 0.f;
    out.push_back(line[segment] + (line[next] - line[segment]) * t);
  }
  return out;
}

// Divides by the number of points, so callers rule out an empty list first.
Vec2 Centre(const std::vector<Vec2>& points) {
  Vec2 centre{0.f, 0.f};
  for (Vec2 p : points) centre = centre + p;
  return centre * (1.f / static_cast<float>(points.size()));
}

// Spaced, with the centre moved to the origin.
std::vector<Vec2> Resampled(const Line& line) {
  std::vector<Vec2> out = Spaced(line);
  if (out.empty()) return out;
  const Vec2 centre = Centre(out);
  for (Vec2& p : out) p = p - centre;
  return out;
}

// Indexes `b` by the size of `a`, so both must be equally long, as the results of Spaced are.
float LargestGap(const std::vector<Vec2>& a, const std::vector<Vec2>& b, bool reversed) {
  float largest = 0.f;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Vec2 other = b[reversed ? b.size() - 1 - i : i];
    largest = std::max(largest, (a[i] - other).Length());
  }
  return largest;
}

std::string Label(const LevelLook& level) {
  return LevelLabel(level.number, level.bonus);
}

}  // namespace

GroundPlan ReadLayout(const engine::PrefabAsset& asset) {
  GroundPlan layout;
  const std::vector<Placement> at = Placements(asset);
  // Node 0 is left out, and `at` is read with the same index as the nodes. A node can add to more
  // than one of the lists.
  for (std::size_t i = 1; i < asset.nodes().size(); ++i) {
    const engine::PrefabNode& node = asset.nodes()[i];
    if (!node.active) continue;
    if (node.tag == "Ground") {
      Box box;
      AddColliders(box, node, at[i]);
      if (!box.empty()) layout.grounds.push_back(box);
    }
    if (Has(node, "SpawnPoint")) layout.cars.push_back(at[i].origin);
    if (Has(node, "GoalController")) layout.flags.push_back(at[i].origin);
  }
  return layout;
}

bool SameLayout(const GroundPlan& a, const GroundPlan& b, float tolerance) {
  return AllPaired(a.grounds, b.grounds, tolerance) && AllPaired(a.cars, b.cars, tolerance) &&
         AllPaired(a.flags, b.flags, tolerance);
}

float ShiftedLineDistance(const Line& a, const Line& b) {
  const std::vector<Vec2> ra = Resampled(a);
  const std::vector<Vec2> rb = Resampled(b);
  // Far above any tolerance used here, so a missing line never counts as a match.
  if (ra.empty() || rb.empty()) return 1e9f;
  return std::min(LargestGap(ra, rb, false), LargestGap(ra, rb, true));
}

float CentreDistance(const Line& a, const Line& b) {
  if (a.empty() || b.empty()) return 1e9f;
  return (Centre(Spaced(a)) - Centre(Spaced(b))).Length();
}

void CheckSameness(const std::vector<LevelLook>& levels, const std::string& solutions_file,
                   LevelIssues* issues) {
  // Visits each pair once and files the error against the one later in the vector. Three levels
  // with one layout give three errors: one on the second, two on the third.
  for (std::size_t j = 1; j < levels.size(); ++j) {
    const LevelLook& later = levels[j];
    for (std::size_t i = 0; i < j; ++i) {
      const LevelLook& earlier = levels[i];
      if (SameLayout(earlier.layout, later.layout, kSameLayoutTolerance)) {
        issues->push_back({LevelIssue::Severity::Error, later.file, "/",
                           "the same ground, cars and flags as " + Label(earlier) +
                               " (all within 0.15 units): no two levels share a layout"});
      }
      if (earlier.line == nullptr || later.line == nullptr) continue;
      // The shifted distance ignores position, so this test has to come with it. The same dash
      // drawn 800 px away has a shifted distance of 0 but is passed over here, as 800 is more than
      // 192.
      if (CentreDistance(*earlier.line, *later.line) > kSamePlace) continue;
      const float apart = ShiftedLineDistance(*earlier.line, *later.line);
      if (apart > kSameLineDistance) continue;
      char text[160];
      std::snprintf(text, sizeof text,
                    "the reference line of %s is that of %s, drawn in about the same place "
                    "(%.0f px apart at most, under %.0f): no two levels share a solution",
                    Label(later).c_str(), Label(earlier).c_str(), apart, kSameLineDistance);
      issues->push_back(
          {LevelIssue::Severity::Error, solutions_file,
           std::string(later.bonus ? "/bonus/" : "/levels/") + std::to_string(later.number), text});
    }
  }
}

}  // namespace tools::level
