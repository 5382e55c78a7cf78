#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Tween;

// What a tween animates: reads the start value once and writes interpolated values.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void CaptureStart() = 0;
  // progress 0 is the start value, 1 the end value; overshooting eases go beyond both.
  virtual void Apply(float progress) = 0;
  // Exact values, so a finished tween lands precisely on its end (or, for yoyo, its start).
  virtual void ApplyStart() = 0;
  virtual void ApplyEnd() = 0;
};

enum class LoopType {
  Restart,  // each loop starts over from the start value
  Yoyo,     // odd loops play backwards
};

// The identity tweens of a target are killed by. Polymorphic targets are keyed by their most
// derived object, so an image killed through its Fadeable or through its own type matches.
template <class T>
const void* TweenKey(const T* target) {
  if constexpr (std::is_polymorphic_v<T>) {
    return target ? dynamic_cast<const void*>(target) : nullptr;
  } else {
    return target;
  }
}

// A handle that outlives its tween: once the tween finished or was killed it reads inactive
// and its operations do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool active() const;
  void Kill();      // stops it where it is, without the completion callback
  void Complete();  // jumps to the end and runs the completion callback
  Tween* get() const;

 private:
  friend class Tween;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
  std::weak_ptr<Tween> tween_;
};

// One running animation, configured fluently right after it was created:
//   tweens.Move(t, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// Its start value is read on the first frame it animates (after its delay); at completion it
// lands exactly on its end value. The reference is valid until the tween ends; keep a
// TweenHandle to refer to it later.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(std::unique_ptr<TweenDriver> driver, float duration);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  // parameter: the overshoot for the Back eases, the number of flashes for Flash.
  Tween& SetEase(Ease ease, float parameter);
  // loops: how many times it plays (-1 forever; 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // real_time: advance by unscaled time, so it keeps playing while the game is paused.
  Tween& SetUpdate(bool real_time);
  // Advance on the fixed steps instead of the frames: for tweens that move colliders, whose
  // path must be the same at any frame rate.
  Tween& SetFixedUpdate();
  // Runs once after the last loop; never for endless loops or killed tweens.
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to an object: it dies with it and Kill(object) stops it.
  Tween& SetLink(GameObject* owner);

  // Used by the manager's factories to say whom the tween belongs to.
  Tween& AddKey(const void* key);
  Tween& AddGuard(Ref<Object> guard);

  TweenHandle handle() { return TweenHandle(weak_from_this()); }
  bool active() const { return !finished_ && !killed_; }
  bool started() const { return started_; }
  float duration() const { return duration_; }
  Ease ease() const { return ease_; }
  int loops() const { return loops_; }
  int completedLoops() const { return completed_loops_; }
  bool realTime() const { return real_time_; }
  bool fixedUpdate() const { return fixed_update_; }
  bool HasKey(const void* key) const;
  // False once any object it depends on has been destroyed.
  bool TargetAlive() const;

  void Kill() { killed_ = true; }
  void Complete();

  // Moves the tween on by dt seconds of its own time (game or real).
  void Advance(float dt);

 private:
  void Start();
  void Finish();
  void ApplyAt(double position, int loop_index);

  std::unique_ptr<TweenDriver> driver_;
  float duration_;
  Ease ease_ = Ease::OutQuad;
  float ease_parameter_ = DefaultEaseParameter(Ease::OutQuad);
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  float delay_ = 0.f;
  bool real_time_ = false;
  bool fixed_update_ = false;
  std::function<void()> on_complete_;
  std::vector<const void*> keys_;
  std::vector<Ref<Object>> guards_;

  double delay_elapsed_ = 0.0;
  double position_ = 0.0;  // time into the current loop
  int completed_loops_ = 0;
  bool started_ = false;
  bool finished_ = false;
  bool killed_ = false;
};

}  // namespace engine
