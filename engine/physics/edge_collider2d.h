#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// An open polyline. With an edge radius it is a chain of capsules, so a drawn line has real
// thickness and collides with every other collider kind, other edge colliders included;
// without one it is a chain of thin two-sided segments (fine for static ground under
// circles and boxes, but two radius-less edges never touch each other).
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();

  const std::vector<Vec2>& points() const { return points_; }
  // Needs at least two points to collide; a lone point with a radius is a circle.
  void SetPoints(std::vector<Vec2> points);
  float edgeRadius() const { return edge_radius_; }
  void SetEdgeRadius(float radius);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  void BuildShapes(std::vector<PhysicsShape>& out) const override;

 private:
  std::vector<Vec2> points_;
  float edge_radius_ = 0.f;
};

}  // namespace engine
