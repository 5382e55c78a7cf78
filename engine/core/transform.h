#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Where a transform's frame sits in the world, read once for several conversions.
struct WorldPose {
  Vec3 position;
  float degrees = 0.f;
  Vec3 scale{1.f, 1.f, 1.f};

  Vec2 TransformPoint(Vec2 local) const {
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    return Rotate(scaled, degrees) + position.xy();
  }
  Vec2 InverseTransformPoint(Vec2 world) const {
    const Vec2 unrotated = Rotate(world - position.xy(), -degrees);
    return {scale.x != 0.f ? unrotated.x / scale.x : 0.f,
            scale.y != 0.f ? unrotated.y / scale.y : 0.f};
  }
};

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
  void SetLocalPosition(Vec3 p) {
    local_position_ = p;
    ++version_;
  }
  float localEulerZ() const { return local_rotation_; }
  void SetLocalEulerZ(float degrees) {
    local_rotation_ = degrees;
    ++version_;
  }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) {
    local_scale_ = s;
    ++version_;
  }
  // Changes with every write of the local pose and every move to another parent: while it and
  // the versions up the parent chain stand still, the world pose has not changed.
  std::uint64_t version() const { return version_; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float eulerZ() const;  // world rotation in degrees
  void SetEulerZ(float degrees);
  Vec3 lossyScale() const;

  WorldPose worldPose() const { return {position(), eulerZ(), lossyScale()}; }
  // The world pose this transform has under a parent whose world pose is `parent` (what
  // worldPose() gives, to the bit, when `parent` is the parent's worldPose()).
  WorldPose WorldPoseUnder(const WorldPose& parent) const;
  // The local pose as a world pose: what worldPose() gives for a root.
  WorldPose LocalPose() const { return {local_position_, local_rotation_, local_scale_}; }
  Vec2 TransformPoint(Vec2 local) const { return worldPose().TransformPoint(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return worldPose().InverseTransformPoint(world); }
  Vec2 right() const { return Rotate({1.f, 0.f}, eulerZ()); }
  Vec2 up() const { return Rotate({0.f, 1.f}, eulerZ()); }

 private:
  friend class GameObject;

  GameObject& owner_;
  std::uint64_t version_ = 0;
  Vec3 local_position_;
  float local_rotation_ = 0.f;
  Vec3 local_scale_{1.f, 1.f, 1.f};
};

}  // namespace engine
