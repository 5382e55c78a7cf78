#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

// The world pose in one walk up the chain, composed from the root down with the same
// operations, in the same order, as position(), eulerZ() and lossyScale() make on their own
// (so the same values to the bit). Asking each of those of the parent at every level made the
// work grow with the square of the depth.
WorldPose PoseOf(const Transform& t) {
  const Transform* p = t.parent();
  return p == nullptr ? t.LocalPose() : t.WorldPoseUnder(PoseOf(*p));
}

}  // namespace

WorldPose Transform::WorldPoseUnder(const WorldPose& parent) const {
  const Vec2 xy = parent.TransformPoint(local_position_.xy());
  return {{xy.x, xy.y, parent.position.z + local_position_.z},
          parent.degrees + local_rotation_,
          {parent.scale.x * local_scale_.x, parent.scale.y * local_scale_.y,
           parent.scale.z * local_scale_.z}};
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (p == nullptr) return local_position_;
  // The parent's pose once: asking for its position twice per level doubles the work at every
  // level of the chain.
  const WorldPose parent_pose = PoseOf(*p);
  const Vec2 xy = parent_pose.TransformPoint(local_position_.xy());
  return {xy.x, xy.y, parent_pose.position.z + local_position_.z};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  if (p == nullptr) {
    SetLocalPosition(world);
    return;
  }
  const WorldPose parent_pose = PoseOf(*p);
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
