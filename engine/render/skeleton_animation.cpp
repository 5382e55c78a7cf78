/*
 * Plays one named animation at a time as a clock, and leaves the shapes to SkeletonDrawer.
 * SetAnimation picks the name and rewinds, Update advances the time by the frame's delta, and Draw
 * passes the drawer a Pose snapshot of that state.
 */
#include "engine/render/skeleton_animation.h"

#include <cmath>

#include "engine/art/skeleton_drawer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

float SkeletonAnimation::Duration(SkeletonKind kind, const std::string& name) {
  switch (kind) {
    case SkeletonKind::Flag:
      if (name == "xoay") return 1.f;
      if (name == "idle") return 1.f;
      break;
    case SkeletonKind::Explosion:
      if (name == "exp") return 0.7f;
      break;
    case SkeletonKind::StickFigure:
      if (name == "idle") return 1.2f;
      if (name == "die") return 0.8f;
      break;
  }
  // Zero marks a name this kind lacks; SetAnimation and HasAnimation both test for it.
  return 0.f;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (track != 0) {
    Log::Warning("Skeleton animation: only track 0 exists, asked for track " +
                 std::to_string(track));
    return false;
  }
  const float duration = Duration(kind_, name);
  if (duration <= 0.f) {
    Log::Warning("Skeleton animation not found: " + name);
    return false;
  }
  // Nothing is changed before the checks pass, so a refused call leaves the current animation
  // playing.
  animation_ = name;
  duration_ = duration;
  loop_ = loop;
  time_ = 0.f;
  complete_ = false;
  return true;
}

SkeletonPose SkeletonAnimation::Pose() const {
  SkeletonPose pose;
  pose.kind = kind_;
  pose.animation = animation_;
  pose.time = time_;
  pose.loop = loop_;
  pose.complete = complete_;
  const float d = duration_;
  pose.normalized = d > 0.f ? Clamp01(time_ / d) : 0.f;
  return pose;
}

void SkeletonAnimation::Advance(float dt) {
  if (animation_.empty() || complete_ || dt <= 0.f) return;
  const float d = duration_;
  time_ += dt * time_scale_;
  if (time_ < d) return;
  if (loop_) {
    // Keeps the overshoot so loops do not drift: a 1.2 s loop at 1.1 s stepped by 0.3 s continues
    // from 0.2 s.
    time_ = std::fmod(time_, d);
  } else {
    time_ = d;
    // Further calls now return early until SetAnimation resets the flag.
    complete_ = true;
  }
  // The name is copied: a handler may start another animation.
  const std::string finished = animation_;
  // Raised last, so whatever a handler starts is not overwritten here.
  onComplete.Raise(finished);
}

void SkeletonAnimation::Update() {
  Advance(engine().time().delta_time());
}

void SkeletonAnimation::Draw(const RenderContext& context) {
  if (animation_.empty()) return;
  art::SkeletonDrawer drawer(context.camera, transform());
  drawer.Draw(Pose(), color_);
  drawer.Flush(context.backend);
}

}  // namespace engine
