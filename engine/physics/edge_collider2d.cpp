#include "engine/physics/edge_collider2d.h"

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {
// Points closer than this are merged: the simulation cannot build shorter segments.
constexpr float kMinSegment = 0.01f;

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.f}, {0.5f, 0.f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  std::erase_if(points, [](Vec2 p) { return !Finite(p); });
  // A drawn line grows a point at a time: keeping the segments already built makes each new
  // point cost one segment, not the whole line. Bitwise, so only a true extension counts.
  const bool extends =
      !points_.empty() && points.size() > points_.size() &&
      std::memcmp(points.data(), points_.data(), points_.size() * sizeof(Vec2)) == 0;
  points_ = std::move(points);
  if (extends) {
    GeometryExtended();
  } else {
    GeometryChanged();
  }
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edge_radius_ = std::isfinite(radius) ? std::fabs(radius) : 0.f;
  GeometryChanged();
}

void EdgeCollider2D::BuildShapes(std::vector<PhysicsShape>& out) const {
  if (points_.empty()) return;
  const Vec2 o = offset();
  Vec2 start = points_[0] + o;
  bool any = false;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Vec2 p = points_[i] + o;
    if (Distance(start, p) < kMinSegment) continue;
    out.push_back(PhysicsShape::Segment(start, p, edge_radius_));
    start = p;
    any = true;
  }
  if (!any && edge_radius_ > 0.f) out.push_back(PhysicsShape::Circle(start, edge_radius_));
}

}  // namespace engine
