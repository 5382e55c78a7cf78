/*
 * Supplies one four-cornered polygon centred on the collider's offset.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  GeometryChanged();
}

void BoxCollider2D::BuildShapes(std::vector<PhysicsShape>& out) const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 c = offset();
  PhysicsShape s;
  s.kind = PhysicsShape::Kind::kPolygon;
  // Counter-clockwise from the lowest x and y: size (2, 1) at offset (0, 0) starts at (-1, -0.5).
  s.points[0] = {c.x - h.x, c.y - h.y};
  s.points[1] = {c.x + h.x, c.y - h.y};
  s.points[2] = {c.x + h.x, c.y + h.y};
  s.points[3] = {c.x - h.x, c.y + h.y};
  s.count = 4;
  out.push_back(s);
}

}  // namespace engine
