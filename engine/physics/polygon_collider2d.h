#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// One or more closed outlines. Concave outlines, or convex ones with more than eight corners,
// are split into convex pieces; an outline that cannot be split (self-intersecting) falls
// back to its convex hull with a warning.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();

  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count);
  const std::vector<Vec2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vec2> points);
  // The first outline.
  const std::vector<Vec2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }

  void BuildShapes(std::vector<PhysicsShape>& out) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
