/*
 * Supplies one circle at the collider's offset; a negative radius is stored as its absolute value.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  GeometryChanged();
}

void CircleCollider2D::BuildShapes(std::vector<PhysicsShape>& out) const {
  out.push_back(PhysicsShape::Circle(offset(), radius_));
}

}  // namespace engine
