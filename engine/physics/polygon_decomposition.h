#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Splits a simple polygon (either winding, no self-intersection) into convex pieces of at most
// `max_vertices` corners each, counter-clockwise. Returns false when the outline cannot be
// split (self-intersecting or degenerate); `out` is then left empty.
bool DecomposeConvex(const std::vector<Vec2>& outline, int max_vertices,
                     std::vector<std::vector<Vec2>>& out);

// Convex hull, counter-clockwise, without collinear or near-duplicate points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld_distance);

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const std::vector<Vec2>& polygon);

}  // namespace engine
