/*
 * Keeps a list of closed outlines and turns them into convex physics shapes. The path setters only
 * replace stored points and call GeometryChanged. BuildShapes does the geometry: it shifts each
 * outline by the collider's offset, passes it to DecomposeConvex and uses ConvexHull when that
 * fails.
 */
#include "engine/physics/polygon_collider2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

// Starts as a unit square centred on the object, listed counter-clockwise.
PolygonCollider2D::PolygonCollider2D()
    : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
  GeometryChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vec2> kEmpty;
  if (index < 0 || index >= pathCount()) return kEmpty;
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D: negative path index");
    return;
  }
  // Grows the list as needed: SetPath(2, ...) with one path stored leaves path 1 empty, which
  // BuildShapes skips.
  if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
  paths_[static_cast<std::size_t>(index)] = std::move(points);
  GeometryChanged();
}

void PolygonCollider2D::BuildShapes(std::vector<PhysicsShape>& out) const {
  std::vector<std::vector<Vec2>> pieces;
  for (const auto& path : paths_) {
    // Fewer than three points enclose no area, so the path stays stored but gives no shape.
    if (path.size() < 3) continue;
    std::vector<Vec2> moved;
    moved.reserve(path.size());
    for (Vec2 p : path) moved.push_back(p + offset());
    if (!DecomposeConvex(moved, PhysicsShape::kMaxPoints, pieces)) {
      Log::Warning("PolygonCollider2D on '" + gameObject().name() +
                   "': outline cannot be split into convex pieces; using its convex hull");
      pieces.clear();
      std::vector<Vec2> hull = ConvexHull(moved, 0.005f);
      if (hull.size() < 3) continue;
      if (hull.size() > PhysicsShape::kMaxPoints) hull.resize(PhysicsShape::kMaxPoints);
      pieces.push_back(std::move(hull));
    }
    for (const auto& piece : pieces) {
      PhysicsShape s;
      s.kind = PhysicsShape::Kind::kPolygon;
      s.count = static_cast<int>(piece.size());
      // Both branches above cap a piece at kMaxPoints corners, which bounds this copy.
      std::copy(piece.begin(), piece.end(), s.points.begin());
      out.push_back(s);
    }
  }
}

}  // namespace engine
