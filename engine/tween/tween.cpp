#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

bool TweenHandle::active() const {
  const auto tween = tween_.lock();
  return tween && tween->active();
}

void TweenHandle::Kill() {
  if (const auto tween = tween_.lock()) tween->Kill();
}

void TweenHandle::Complete() {
  if (const auto tween = tween_.lock()) tween->Complete();
}

Tween* TweenHandle::get() const {
  const auto tween = tween_.lock();
  return tween && tween->active() ? tween.get() : nullptr;
}

Tween::Tween(std::unique_ptr<TweenDriver> driver, float duration)
    : driver_(std::move(driver)),
      // A garbage duration plays as an instant jump rather than never ending.
      duration_(std::isfinite(duration) && duration > 0.f ? duration : 0.f) {}

Tween& Tween::SetEase(Ease ease) {
  return SetEase(ease, DefaultEaseParameter(ease));
}

Tween& Tween::SetEase(Ease ease, float parameter) {
  ease_ = ease;
  ease_parameter_ = std::isfinite(parameter) ? parameter : DefaultEaseParameter(ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loop_type_ = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
  return *this;
}

Tween& Tween::SetFixedUpdate() {
  fixed_update_ = true;
  real_time_ = false;
  return *this;
}

Tween& Tween::SetUpdate(bool real_time) {
  real_time_ = real_time;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  on_complete_ = std::move(callback);
  return *this;
}

Tween& Tween::SetLink(GameObject* owner) {
  if (owner == nullptr) return *this;
  AddKey(TweenKey(owner));
  return AddGuard(Ref<Object>(owner));
}

Tween& Tween::AddKey(const void* key) {
  if (key != nullptr && !HasKey(key)) keys_.push_back(key);
  return *this;
}

Tween& Tween::AddGuard(Ref<Object> guard) {
  if (guard) guards_.push_back(std::move(guard));
  return *this;
}

bool Tween::HasKey(const void* key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool Tween::TargetAlive() const {
  return std::all_of(guards_.begin(), guards_.end(), [](const Ref<Object>& g) { return bool(g); });
}

void Tween::Start() {
  started_ = true;
  driver_->CaptureStart();
}

void Tween::Advance(float dt) {
  if (!active()) return;
  if (!TargetAlive()) {
    killed_ = true;  // its object is gone: nothing to animate, nobody to tell
    return;
  }
  double step = std::isfinite(dt) && dt > 0.f ? dt : 0.0;
  if (delay_elapsed_ < delay_) {
    delay_elapsed_ += step;
    if (delay_elapsed_ < delay_) return;
    step = delay_elapsed_ - delay_;  // the part of the frame past the delay animates
  }
  if (!started_) Start();

  if (duration_ <= 0.f) {
    if (loops_ >= 0) {
      completed_loops_ = loops_;
      Finish();
    } else {
      driver_->ApplyEnd();
    }
    return;
  }

  position_ += step;
  if (position_ >= duration_) {
    const double whole = std::floor(position_ / duration_);
    position_ -= whole * duration_;
    const double total = static_cast<double>(completed_loops_) + whole;
    completed_loops_ = static_cast<int>(std::min(total, double{std::numeric_limits<int>::max()}));
    if (loops_ >= 0 && completed_loops_ >= loops_) {
      completed_loops_ = loops_;
      Finish();
      return;
    }
  }
  ApplyAt(position_, completed_loops_);
}

void Tween::ApplyAt(double position, int loop_index) {
  float t = static_cast<float>(position / duration_);
  if (loop_type_ == LoopType::Yoyo && loop_index % 2 == 1) t = 1.f - t;
  driver_->Apply(EvaluateEase(ease_, t, ease_parameter_));
}

void Tween::Finish() {
  // A yoyo that played an even number of times ends where it began.
  const bool ends_at_start = loop_type_ == LoopType::Yoyo && loops_ % 2 == 0;
  if (ends_at_start) {
    driver_->ApplyStart();
  } else {
    driver_->ApplyEnd();
  }
  finished_ = true;
  // Finished before the callback, so a callback that kills its target's tweens or completes
  // this one again does nothing to it.
  if (on_complete_) {
    auto callback = std::move(on_complete_);
    on_complete_ = nullptr;
    callback();
  }
}

void Tween::Complete() {
  if (!active()) return;
  if (!TargetAlive()) {
    killed_ = true;
    return;
  }
  if (!started_) Start();
  if (loops_ < 0) {
    // Endless tweens have no last loop: settle on the end value without a completion.
    driver_->ApplyEnd();
    killed_ = true;
    return;
  }
  completed_loops_ = loops_;
  Finish();
}

}  // namespace engine
