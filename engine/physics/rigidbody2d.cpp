/*
 * Component front end of a Box2D body. Settings are kept in fields, and while record_ is set they
 * also reach the body, either by a direct Box2D call or through the world's SyncBodySettings.
 * Enabling and disabling the component registers and unregisters it with the PhysicsWorld service.
 * Forces and mass go through ReadyBody first, so pending collider changes are taken in before the
 * body is used. Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// The service lookup can give null, so the world is checked even when a record is still held.
Rigidbody2D::~Rigidbody2D() {
  if (record_ != nullptr) {
    if (PhysicsWorld* w = world()) w->UnregisterBody(*this);
  }
}

PhysicsWorld* Rigidbody2D::world() const {
  return engine().service<PhysicsWorld>();
}

// Null while no body exists: the force methods then drop the push, and mass() falls back to the
// stored value.
BodyRecord* Rigidbody2D::ReadyBody() const {
  if (record_ == nullptr) return nullptr;
  // Colliders added since the last step must count before a push is turned into motion.
  if (PhysicsWorld* w = world()) w->impl().FlushStructure();
  return record_;
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = world()) w->RegisterBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* w = world()) w->UnregisterBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (body_type_ == type) return;
  body_type_ = type;
  if (record_ != nullptr) world()->SyncBodySettings(*this);
}

// The simulation changes the body's velocity, so the live value wins while there is a body; the
// field serves otherwise.
Vec2 Rigidbody2D::velocity() const {
  return record_ ? FromB2(record_->body->GetLinearVelocity()) : velocity_;
}

// A NaN or infinity would spread through the solver, so such a value is refused and the old
// velocity stays.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    Log::Warning("Rigidbody2D on '" + gameObject().name() + "': non-finite velocity ignored");
    return;
  }
  velocity_ = velocity;
  if (record_ != nullptr) record_->body->SetLinearVelocity(ToB2(velocity));
}

// Box2D reports radians per second: about 3.14 there is 180 here.
float Rigidbody2D::angularVelocity() const {
  return record_ ? record_->body->GetAngularVelocity() * kRadToDeg : angular_velocity_;
}

void Rigidbody2D::SetAngularVelocity(float degrees_per_second) {
  if (!std::isfinite(degrees_per_second)) return;
  angular_velocity_ = degrees_per_second;
  if (record_ != nullptr) record_->body->SetAngularVelocity(degrees_per_second * kDegToRad);
}

// A force acts over the next step, while an impulse changes the velocity at once. The true
// argument wakes a sleeping body. Without a body the call has no effect and is not kept for later.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (ReadyBody() == nullptr || !Finite(force)) return;
  b2Body* b = record_->body;
  if (mode == ForceMode2D::kImpulse) {
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    b->ApplyForceToCenter(ToB2(force), true);
  }
}

// Unlike AddForce, a point away from the centre of mass also makes the body turn.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 world_point, ForceMode2D mode) {
  if (ReadyBody() == nullptr || !Finite(force) || !Finite(world_point)) return;
  b2Body* b = record_->body;
  if (mode == ForceMode2D::kImpulse) {
    b->ApplyLinearImpulse(ToB2(force), ToB2(world_point), true);
  } else {
    b->ApplyForce(ToB2(force), ToB2(world_point), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (ReadyBody() == nullptr || !std::isfinite(torque)) return;
  // Torque is in N·m like the simulation's; only the unit of angles differs elsewhere.
  if (mode == ForceMode2D::kImpulse) {
    record_->body->ApplyAngularImpulse(torque, true);
  } else {
    record_->body->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze_rotation_ == freeze) return;
  freeze_rotation_ = freeze;
  if (record_ != nullptr) world()->SyncBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravity_scale_ = scale;
  if (record_ != nullptr) {
    record_->body->SetGravityScale(scale);
    // A sleeping body is not integrated, so without waking it the new gravity would not show.
    record_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (!std::isfinite(drag)) return;
  // The sign is dropped: -0.5 is stored as 0.5, since negative damping would add speed.
  linear_drag_ = std::fabs(drag);
  if (record_ != nullptr) record_->body->SetLinearDamping(linear_drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!std::isfinite(drag)) return;
  angular_drag_ = std::fabs(drag);
  if (record_ != nullptr) record_->body->SetAngularDamping(angular_drag_);
}

// Box2D gives mass only to dynamic bodies, so kinematic and static ones report the stored setting.
// For dynamic ones the flush in ReadyBody makes newly added colliders count.
float Rigidbody2D::mass() const {
  if (ReadyBody() != nullptr && record_->body->GetType() == b2_dynamicBody) {
    return record_->body->GetMass();
  }
  return mass_;
}

// Zero, negative and non-finite values are refused and the previous mass stays.
void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.f) {
    Log::Warning("Rigidbody2D on '" + gameObject().name() + "': mass must be positive");
    return;
  }
  mass_ = mass;
  if (record_ != nullptr) world()->SyncBodySettings(*this);
}

void Rigidbody2D::SetUseAutoMass(bool use) {
  if (use_auto_mass_ == use) return;
  use_auto_mass_ = use;
  if (record_ != nullptr) world()->SyncBodySettings(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (record_ != nullptr) world()->SyncBodySettings(*this);
}

void Rigidbody2D::SetContinuousCollision(bool on) {
  continuous_ = on;
  if (record_ != nullptr) record_->body->SetBullet(on);
}

Vec2 Rigidbody2D::position() const {
  return record_ ? FromB2(record_->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return record_ ? record_->body->GetAngle() * kRadToDeg : transform().eulerZ();
}

// Without a body the answer is false, not asleep.
bool Rigidbody2D::IsSleeping() const {
  return record_ != nullptr && !record_->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (record_ != nullptr) record_->body->SetAwake(true);
}

}  // namespace engine
