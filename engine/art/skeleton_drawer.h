#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/triangle_batch.h"

namespace engine {
class Transform;
}

namespace engine::art {

// Draws the procedural characters of SkeletonAnimation: shapes are built in the character's
// local space (world units, y up, origin at its anchor), placed by the object's transform and
// mapped to output pixels by the camera.
class SkeletonDrawer {
 public:
  SkeletonDrawer(const Camera& camera, const Transform& transform);

  void Draw(const SkeletonPose& pose, Color figure_color);
  void Flush(RenderBackend& backend) { batch_.Flush(backend); }

  void DrawFlag(float wave_phase, float wave_amount);
  void DrawExplosion(float t);
  void DrawFigureIdle(float phase, Color c);
  void DrawFigureDie(float t, Color c);

 private:
  Vec2 ToOutput(Vec2 local) const;
  float Px(float world_length) const { return world_length * px_per_unit_; }
  void Line(Vec2 a, Vec2 b, float width, Color c);
  void Disc(Vec2 center, float radius, Color c);
  void Ring(Vec2 center, float radius, float width, Color c);
  void Figure(Vec2 hip, float lean_deg, float arm_l, float arm_r, float leg_l, float leg_r,
              Color c);

  const Camera& camera_;
  Vec2 origin_;
  float angle_;
  Vec2 scale_;
  float px_per_unit_;
  TriangleBatch batch_;
};

}  // namespace engine::art
