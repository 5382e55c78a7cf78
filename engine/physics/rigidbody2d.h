#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

enum class RigidbodyType2D { kDynamic, kKinematic, kStatic };
enum class ForceMode2D { kForce, kImpulse };

// A simulated body. Colliders on its object and on children without a body of their own move
// with it. Settings may be changed at any time, also from contact handlers; before the body
// exists (inside a construction batch) they are kept and applied when it is created.
// The body's pose is written to the transform after every step; moving the transform from
// game code teleports the body before the next step.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return body_type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return body_type_ == RigidbodyType2D::kKinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degrees_per_second);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::kForce);
  void AddForceAtPosition(Vec2 force, Vec2 world_point, ForceMode2D mode = ForceMode2D::kForce);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::kForce);

  bool freezeRotation() const { return freeze_rotation_; }
  void SetFreezeRotation(bool freeze);
  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float scale);
  float linearDrag() const { return linear_drag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);
  // Mass of the body. With useAutoMass it follows the colliders' density and area instead.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return use_auto_mass_; }
  void SetUseAutoMass(bool use);
  // A body that is not simulated keeps its pose and takes part in no contact or query.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // Fast bodies against other moving bodies need this to avoid tunnelling.
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool on);

  // World pose of the body (the transform's, between steps).
  Vec2 position() const;
  float rotation() const;  // degrees
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  PhysicsWorld* world() const;
  BodyRecord* ReadyBody() const;

  RigidbodyType2D body_type_ = RigidbodyType2D::kDynamic;
  Vec2 velocity_;
  float angular_velocity_ = 0.f;
  bool freeze_rotation_ = false;
  float gravity_scale_ = 1.f;
  float linear_drag_ = 0.f;
  float angular_drag_ = 0.05f;
  float mass_ = 1.f;
  bool use_auto_mass_ = false;
  bool simulated_ = true;
  bool continuous_ = false;
  BodyRecord* record_ = nullptr;  // owned by the world while the body exists
};

}  // namespace engine
