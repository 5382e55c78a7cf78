/*
 * Component front end of a Box2D wheel joint. Setters store their value first, then pass it on
 * while the world holds a record. Changes to bodies, anchors or axis go through JointChanged,
 * suspension changes through UpdateSpring, and motor changes through Push, which writes to the
 * existing joint.
 */
#include "engine/physics/wheel_joint2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

WheelJoint2D::~WheelJoint2D() {
  if (record_ != nullptr) {
    if (PhysicsWorld* w = world()) w->UnregisterJoint(*this);
  }
}

PhysicsWorld* WheelJoint2D::world() const {
  return engine().service<PhysicsWorld>();
}

void WheelJoint2D::OnEnable() {
  if (PhysicsWorld* w = world()) w->RegisterJoint(*this);
}

void WheelJoint2D::OnDisable() {
  if (PhysicsWorld* w = world()) w->UnregisterJoint(*this);
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_body_ = body;
  // Remembers that a body was assigned, so a reference that later turns null can be told from one
  // that was never set.
  has_connected_body_ = body != nullptr;
  if (record_ != nullptr) world()->JointChanged(*this);
}

void WheelJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  if (record_ != nullptr) world()->JointChanged(*this);
}

void WheelJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connected_anchor_ = anchor;
  // With auto-configure on this value is only stored; it takes effect once that is switched off.
  if (record_ != nullptr && !auto_configure_) world()->JointChanged(*this);
}

void WheelJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  auto_configure_ = on;
  if (record_ != nullptr) world()->JointChanged(*this);
}

void WheelJoint2D::SetAxis(Vec2 axis) {
  axis_ = axis;
  if (record_ != nullptr) world()->JointChanged(*this);
}

void WheelJoint2D::SetSuspensionFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  // Negative input becomes 0, which means a rigid suspension.
  frequency_ = std::max(hz, 0.f);
  if (record_ != nullptr) world()->impl().UpdateSpring(*record_);
}

void WheelJoint2D::SetSuspensionDampingRatio(float ratio) {
  if (!std::isfinite(ratio)) return;
  damping_ratio_ = std::max(ratio, 0.f);
  if (record_ != nullptr) world()->impl().UpdateSpring(*record_);
}

void WheelJoint2D::SetUseMotor(bool use) {
  use_motor_ = use;
  Push();
}

// Each field is checked on its own: a NaN speed keeps the old speed while a valid torque is still
// taken. The motor is switched on either way.
void WheelJoint2D::SetMotor(JointMotor2D motor) {
  if (std::isfinite(motor.motorSpeed)) motor_.motorSpeed = motor.motorSpeed;
  if (std::isfinite(motor.maxMotorTorque))
    motor_.maxMotorTorque = std::max(motor.maxMotorTorque, 0.f);
  use_motor_ = true;
  Push();
}

void WheelJoint2D::SetMotorSpeed(float degrees_per_second) {
  if (!std::isfinite(degrees_per_second)) return;
  motor_.motorSpeed = degrees_per_second;
  Push();
}

void WheelJoint2D::SetMaxMotorTorque(float torque) {
  if (!std::isfinite(torque)) return;
  motor_.maxMotorTorque = std::max(torque, 0.f);
  Push();
}

float WheelJoint2D::jointSpeed() const {
  // A record can exist without a Box2D joint, so both are checked.
  if (record_ == nullptr || record_->b2joint == nullptr) return 0.f;
  return record_->b2joint->GetJointAngularSpeed() * kRadToDeg;
}

// Sends all motor settings together, with speed turned into radians. Without a joint the values
// just stay in the fields.
void WheelJoint2D::Push() {
  if (record_ == nullptr || record_->b2joint == nullptr) return;
  b2WheelJoint* j = record_->b2joint;
  j->EnableMotor(use_motor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  // A motor change must reach a car that has come to rest.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
