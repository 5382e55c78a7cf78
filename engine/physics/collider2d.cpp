/*
 * Ties a collider's lifecycle and settings to the PhysicsWorld service. Enabling registers the
 * collider and disabling unregisters it, and record_ is non-null while the world holds it. Setters
 * store their value first and notify the world only if that record exists. Shape changes go
 * through GeometryChanged or GeometryExtended, trigger and material changes through
 * ColliderMaterialChanged.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
  // The engine disables components before deleting them; this only guards odd paths.
  if (record_ != nullptr) {
    if (PhysicsWorld* w = world()) w->UnregisterCollider(*this);
  }
}

PhysicsWorld* Collider2D::world() const {
  return engine().service<PhysicsWorld>();
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = world()) w->RegisterCollider(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = world()) w->UnregisterCollider(*this);
}

void Collider2D::OnDestroy() {
  // At shutdown the whole scene goes; nobody is left who needs to hear about it.
  if (contact_pairs_ == 0 || engine().shuttingDown()) return;
  if (PhysicsWorld* w = world()) w->ColliderDestroyed(*this);
}

void Collider2D::GeometryChanged() {
  if (record_ == nullptr) return;
  if (PhysicsWorld* w = world()) w->ColliderChanged(*this);
}

void Collider2D::GeometryExtended() {
  if (record_ == nullptr) return;
  if (PhysicsWorld* w = world()) w->ColliderExtended(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  if (record_ != nullptr) world()->ColliderMaterialChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::SetDensity(float density) {
  // NaN and infinity fall back to the field's default and a negative value loses its sign: -2
  // becomes 2, NaN becomes 1.
  density_ = std::isfinite(density) ? std::fabs(density) : 1.f;
  if (record_ != nullptr) world()->ColliderMaterialChanged(*this);
}

void Collider2D::SetFriction(float friction) {
  friction_ = std::isfinite(friction) ? std::fabs(friction) : 0.4f;
  if (record_ != nullptr) world()->ColliderMaterialChanged(*this);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = std::isfinite(bounciness) ? std::fabs(bounciness) : 0.f;
  if (record_ != nullptr) world()->ColliderMaterialChanged(*this);
}

// Walks from the collider's own object up to the root. An inactive or disabled body is passed
// over, so the collider can belong to an enabled one on a parent instead.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      if (rb != nullptr && rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (record_ == nullptr) return false;
  if (PhysicsWorld* w = world()) w->impl().Flush();
  for (const b2Fixture* f : record_->fixtures) {
    // Box2D edge fixtures contain no point, so only circle and polygon fixtures can match here.
    if (f->TestPoint(ToB2(point))) return true;
  }
  return false;
}

}  // namespace engine
