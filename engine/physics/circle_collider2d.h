#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// Circle centred on the offset; the radius scales with the larger axis of the object's scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildShapes(std::vector<PhysicsShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
