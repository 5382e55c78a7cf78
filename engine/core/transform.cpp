#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  return TransformPointAt(local, position());
}

Vec2 Transform::TransformPointAt(Vec2 local, Vec3 world_position) const {
  const Vec3 s = lossyScale();
  const Vec2 scaled{local.x * s.x, local.y * s.y};
  return Rotate(scaled, eulerZ()) + world_position.xy();
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Vec3 s = lossyScale();
  const Vec2 unrotated = Rotate(world - position().xy(), -eulerZ());
  return {s.x != 0.f ? unrotated.x / s.x : 0.f, s.y != 0.f ? unrotated.y / s.y : 0.f};
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (p == nullptr) return local_position_;
  // The parent's position once: asking for it twice per level doubles the work at every level
  // of the chain.
  const Vec3 parent_position = p->position();
  const Vec2 xy = p->TransformPointAt(local_position_.xy(), parent_position);
  return {xy.x, xy.y, parent_position.z + local_position_.z};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  if (p == nullptr) {
    local_position_ = world;
    return;
  }
  const Vec2 xy = p->InverseTransformPoint(world.xy());
  local_position_ = {xy.x, xy.y, world.z - p->position().z};
}

float Transform::eulerZ() const {
  const Transform* p = parent();
  return p ? p->eulerZ() + local_rotation_ : local_rotation_;
}

void Transform::SetEulerZ(float degrees) {
  const Transform* p = parent();
  local_rotation_ = p ? degrees - p->eulerZ() : degrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (p == nullptr) return local_scale_;
  const Vec3 ps = p->lossyScale();
  return {ps.x * local_scale_.x, ps.y * local_scale_.y, ps.z * local_scale_.z};
}

}  // namespace engine
