#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct ColliderRecord;

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a
// parent; without one it is static scenery. Geometry, trigger flag and material changes apply
// at once; the object's layer is read before every physics step and query.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool trigger);
  // Centre offset in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with (null: static scenery).
  Rigidbody2D* attachedRigidbody() const;
  // Whether a world point lies inside the collider's current shapes.
  bool OverlapPoint(Vec2 point) const;

  // Appends the collider's convex pieces in its local space, offset included.
  virtual void BuildShapes(std::vector<PhysicsShape>& out) const = 0;

  void OnEnable() final;
  void OnDisable() final;
  // Objects still touching a collider that is being destroyed hear their exit now, while it
  // still exists; disabling one leaves its contacts at the next physics step instead.
  void OnDestroy() final;

 protected:
  // Subclasses call this when their geometry changes.
  void GeometryChanged();
  // ...or this when BuildShapes now gives the same shapes as before followed by new ones.
  void GeometryExtended();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  PhysicsWorld* world() const;

  bool is_trigger_ = false;
  Vec2 offset_;
  float density_ = 1.f;
  float friction_ = 0.4f;
  float bounciness_ = 0.f;
  ColliderRecord* record_ = nullptr;  // owned by the world while registered
  int contact_pairs_ = 0;             // the world's pairs that involve this collider
};

}  // namespace engine
