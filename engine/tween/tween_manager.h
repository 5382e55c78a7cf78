#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Transform;

// Runs every tween once per frame, after routines and before late update. Tweens advance by
// game time (frozen while the time scale is 0) unless set to real time.
//
// Transform tweens belong to the transform and its object; fade and fill tweens to their
// target and, when the target is a component, to its object too. Kill(x) stops every tween
// that belongs to x. A tween whose object is destroyed stops silently.
//
// Callbacks may start and kill tweens freely: tweens started while tweens advance begin on the
// next frame.
class TweenManager final : public EngineService {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Angles interpolate as given (no wrapping), so 0 -> 360 is a full turn.
  Tween& Move(Transform& target, Vec3 to, float duration);
  Tween& LocalMove(Transform& target, Vec3 to, float duration);
  Tween& LocalMoveX(Transform& target, float to, float duration);
  Tween& LocalMoveY(Transform& target, float to, float duration);
  Tween& Rotate(Transform& target, float to_degrees, float duration);
  Tween& LocalRotate(Transform& target, float to_degrees, float duration);
  Tween& Scale(Transform& target, Vec3 to, float duration);
  Tween& Scale(Transform& target, float to, float duration);
  Tween& Fade(Fadeable& target, float to_alpha, float duration);
  Tween& Fill(Fillable& target, float to_amount, float duration);
  // Anything else: the getter is read once for the start value. Use SetLink to tie it to an
  // object's lifetime.
  Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration);

  // Stop every tween belonging to the target; complete=true jumps them to their end and runs
  // their completion callbacks first. Returns how many were stopped.
  template <class T>
  requires std::is_class_v<T>
  int Kill(const T* target, bool complete = false) { return KillKey(TweenKey(target), complete); }
  template <class T>
  requires std::is_class_v<T>
  int Kill(const T& target, bool complete = false) { return Kill(&target, complete); }
  template <class T>
  requires std::is_class_v<T>
  int Complete(const T* target) { return KillKey(TweenKey(target), true); }
  template <class T>
  requires std::is_class_v<T>
  int Complete(const T& target) { return Complete(&target); }
  template <class T>
  requires std::is_class_v<T>
  bool IsTweening(const T* target) const { return IsTweeningKey(TweenKey(target)); }
  template <class T>
  requires std::is_class_v<T>
  bool IsTweening(const T& target) const { return IsTweening(&target); }
  void KillAll();
  std::size_t activeCount() const;

  ServicePhase phase() const override { return ServicePhase::kSimulation; }

  void AdvanceTweens(Engine& engine) override;
  void BeginFixedStep(Engine& engine) override;
  // One pass over the running frame tweens with this frame's game and real time steps.
  void Advance(float game_dt, float real_dt);
  // One pass over the fixed-step tweens.
  void AdvanceFixed(float dt);

 private:
  Tween& Add(std::unique_ptr<TweenDriver> driver, float duration);
  Tween& AddTransformTween(Transform& target, std::unique_ptr<TweenDriver> driver, float duration);
  int KillKey(const void* key, bool complete);
  bool IsTweeningKey(const void* key) const;
  void Pass(bool fixed, float game_dt, float real_dt);

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> incoming_;  // started during a pass
  bool advancing_ = false;
};

}  // namespace engine
