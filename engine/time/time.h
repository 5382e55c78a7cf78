#pragma once

#include <cstdint>

namespace engine {

// Frame timing as components read it. Game time is scaled by time_scale; real time is not.
// Inside a fixed step, delta_time reads the fixed step.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;  // a long hitch is not replayed in full

  float time() const { return static_cast<float>(time_); }
  double time_precise() const { return time_; }
  float delta_time() const { return in_fixed_step_ ? kFixedDeltaTime : delta_time_; }
  float unscaled_delta_time() const { return unscaled_delta_time_; }
  double realtime_since_startup() const { return realtime_; }
  float fixed_time() const { return static_cast<float>(fixed_time_); }
  float fixed_delta_time() const { return kFixedDeltaTime; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0.f ? 0.f : scale; }
  std::int64_t frame_count() const { return frame_count_; }
  // Fixed steps run so far; inside a fixed step, that step's number (the first is 1).
  std::int64_t fixed_step_count() const { return fixed_step_count_; }
  bool in_fixed_step() const { return in_fixed_step_; }

 private:
  friend class Engine;
  double time_ = 0.0;
  float delta_time_ = 0.f;
  float unscaled_delta_time_ = 0.f;
  double realtime_ = 0.0;
  double fixed_time_ = 0.0;
  float time_scale_ = 1.f;
  std::int64_t frame_count_ = 0;
  std::int64_t fixed_step_count_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace engine
