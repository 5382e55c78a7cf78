#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/render/world_renderer.h"

namespace engine {

enum class SkeletonKind { Flag, Explosion, StickFigure };

// Where an animation is, for the drawer: which one, how far, and whether it has ended.
struct SkeletonPose {
  SkeletonKind kind = SkeletonKind::Flag;
  std::string animation;
  float time = 0.f;        // seconds into the current loop
  float normalized = 0.f;  // 0..1 through the animation
  bool loop = false;
  bool complete = false;  // a non-looping animation that reached its end (holds its last pose)
};

// A stand-in for a skeletal animation player with procedurally drawn characters. One track
// (0). Animations by kind:
//   Flag:        "xoay" (the goal flag waving, loops), "idle" (still)
//   Explosion:   "exp" (a burst that ends; nothing is drawn once complete)
//   StickFigure: "idle" (breathing, loops), "die" (falls and stays down)
// The origin is the bottom of the pole / between the feet / the blast centre.
class SkeletonAnimation : public WorldRenderer {
 public:
  static constexpr float kFlagHeight = 1.3f;  // world units at scale 1
  static constexpr float kFigureHeight = 1.0f;
  static constexpr float kExplosionRadius = 1.2f;

  SkeletonKind kind() const { return kind_; }
  void SetKind(SkeletonKind kind) {
    kind_ = kind;
    duration_ = Duration(kind_, animation_);
  }

  // Starts `name` from its beginning. False (with a warning) for another track or an
  // animation this kind does not have.
  bool SetAnimation(int track, const std::string& name, bool loop);
  const std::string& AnimationName() const { return animation_; }
  bool HasAnimation(const std::string& name) const { return Duration(kind_, name) > 0.f; }
  static float Duration(SkeletonKind kind, const std::string& name);

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float s) { time_scale_ = s < 0.f ? 0.f : s; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  SkeletonPose Pose() const;

  // Raised with the animation's name when a non-looping animation ends and at the end of
  // every loop of a looping one.
  CallbackList<const std::string&> onComplete;

  void Advance(float dt);
  void Update() override;
  void Draw(const RenderContext& context) override;

 private:
  SkeletonKind kind_ = SkeletonKind::Flag;
  std::string animation_;
  float duration_ = 0.f;  // of animation_ for kind_, looked up when either changes
  bool loop_ = false;
  float time_ = 0.f;
  bool complete_ = false;
  float time_scale_ = 1.f;
  Color color_{0.1f, 0.1f, 0.14f, 1.f};
};

}  // namespace engine
