#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a touching pair, as seen by the object receiving the event: the normal points
// from the other collider towards the receiver.
struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0.f;  // negative while overlapping
  float normalImpulse = 0.f;
};

// What a collision event tells its receiver. Every pointer belongs to a living object for the
// duration of the call; keep Refs, not these pointers, to use them later.
// Exits carry no contact points. When the other collider is destroyed (itself, its object or
// a parent), its exit arrives while it is being torn down at the end of that frame: the
// pointers are still good for the call, its object reports destroyPending(), and `rigidbody`
// is the body it touched with, or null when that went first.
struct Collision2D {
  static constexpr int kMaxContacts = 8;

  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null: static scenery)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
  GameObject* gameObject = nullptr;       // the other collider's object
  Transform* transform = nullptr;         // its transform
  // Velocity of the other side minus the receiver's at the contact, taken when the contact
  // began for Enter (before the solver separated them) and after the step for Stay/Exit.
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  const ContactPoint2D& GetContact(int index) const {
    return contacts[static_cast<std::size_t>(std::clamp(index, 0, kMaxContacts - 1))];
  }
};

// Result of a cast or ray query. `collider` is null when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;     // contact point on the hit collider
  Vec2 normal;    // surface normal there, facing the caster
  Vec2 centroid;  // where the cast shape's centre was at the hit
  float distance = 0.f;
  float fraction = 0.f;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
