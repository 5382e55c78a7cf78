#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the screen axis, counter-clockwise) and scale of a scene
// object relative to its parent; world values are composed through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  float localEulerZ() const { return local_rotation_; }
  void SetLocalEulerZ(float degrees) { local_rotation_ = degrees; }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float eulerZ() const;  // world rotation in degrees
  void SetEulerZ(float degrees);
  Vec3 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 right() const { return Rotate({1.f, 0.f}, eulerZ()); }
  Vec2 up() const { return Rotate({0.f, 1.f}, eulerZ()); }

 private:
  // TransformPoint with this transform's world position already known.
  Vec2 TransformPointAt(Vec2 local, Vec3 world_position) const;

  GameObject& owner_;
  Vec3 local_position_;
  float local_rotation_ = 0.f;
  Vec3 local_scale_{1.f, 1.f, 1.f};
};

}  // namespace engine
