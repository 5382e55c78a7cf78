#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// Axis-aligned (in its object's space) box centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void BuildShapes(std::vector<PhysicsShape>& out) const override;

 private:
  Vec2 size_{1.f, 1.f};
};

}  // namespace engine
