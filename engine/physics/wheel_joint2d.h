#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct JointRecord;

struct JointMotor2D {
  float motorSpeed = 0.f;          // degrees per second of the wheel relative to the body
  float maxMotorTorque = 10000.f;  // N·m
};

// Wheel on a sprung axis: sits on the object of the body it belongs to (the car) and holds the
// connected wheel body. Positive motor speed turns the wheel counter-clockwise relative to the
// car, so a car facing +x drives forward with a negative speed. Every setter applies at once.
class WheelJoint2D : public Component {
 public:
  ~WheelJoint2D() override;

  Rigidbody2D* connectedBody() const { return connected_body_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // Anchor on this body, in its object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // Anchor on the connected body; worked out from `anchor` when autoConfigure is on.
  Vec2 connectedAnchor() const { return connected_anchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return auto_configure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // Suspension direction in this body's local space.
  Vec2 axis() const { return axis_; }
  void SetAxis(Vec2 axis);
  float suspensionFrequency() const { return frequency_; }  // Hz; 0 = rigid
  void SetSuspensionFrequency(float hz);
  float suspensionDampingRatio() const { return damping_ratio_; }
  void SetSuspensionDampingRatio(float ratio);

  bool useMotor() const { return use_motor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  // Assigning a motor switches it on, as the engines this mirrors do.
  void SetMotor(JointMotor2D motor);
  float motorSpeed() const { return motor_.motorSpeed; }
  void SetMotorSpeed(float degrees_per_second);
  float maxMotorTorque() const { return motor_.maxMotorTorque; }
  void SetMaxMotorTorque(float torque);

  // Wheel speed relative to the body, degrees per second (0 while the joint does not exist).
  float jointSpeed() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  PhysicsWorld* world() const;
  void Push();

  Ref<Rigidbody2D> connected_body_;
  bool has_connected_body_ = false;  // a body that is gone leaves the joint inert
  Vec2 anchor_;
  Vec2 connected_anchor_;
  bool auto_configure_ = true;
  Vec2 axis_{0.f, 1.f};
  float frequency_ = 2.f;
  float damping_ratio_ = 0.7f;
  bool use_motor_ = false;
  JointMotor2D motor_;
  JointRecord* record_ = nullptr;  // owned by the world while registered
};

}  // namespace engine
