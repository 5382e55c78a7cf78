#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (p == nullptr) return local_position_;
  // The parent's pose once: asking for its position twice per level doubles the work at every
  // level of the chain.
  const WorldPose parent_pose = p->worldPose();
  const Vec2 xy = parent_pose.TransformPoint(local_position_.xy());
  return {xy.x, xy.y, parent_pose.position.z + local_position_.z};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  if (p == nullptr) {
    SetLocalPosition(world);
    return;
  }
  const WorldPose parent_pose = p->worldPose();
  const Vec2 xy = parent_pose.InverseTransformPoint(world.xy());
  SetLocalPosition({xy.x, xy.y, world.z - parent_pose.position.z});
}

float Transform::eulerZ() const {
  const Transform* p = parent();
  return p ? p->eulerZ() + local_rotation_ : local_rotation_;
}

void Transform::SetEulerZ(float degrees) {
  const Transform* p = parent();
  SetLocalEulerZ(p ? degrees - p->eulerZ() : degrees);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (p == nullptr) return local_scale_;
  const Vec3 ps = p->lossyScale();
  return {ps.x * local_scale_.x, ps.y * local_scale_.y, ps.z * local_scale_.z};
}

}  // namespace engine
