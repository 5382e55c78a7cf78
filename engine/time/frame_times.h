#pragma once

#include <random>

namespace engine {

// Frame lengths for a run on a manual clock: 1 / hz each, or with jitter anywhere between half
// and one and a half of that, drawn from a fixed seed so a run repeats exactly.
class FrameTimes {
 public:
  static constexpr double kDefaultHz = 60.0;

  // A rate outside 1..10000 frames a second falls back to the default.
  FrameTimes(double hz, bool jitter)
      : frame_(hz >= 1.0 && hz <= 10000.0 ? 1.0 / hz : 1.0 / kDefaultHz), jitter_(jitter) {}

  double Next() { return jitter_ ? frame_ * spread_(rng_) : frame_; }
  double nominal() const { return frame_; }

 private:
  double frame_;
  bool jitter_;
  std::mt19937 rng_{20261230u};
  std::uniform_real_distribution<double> spread_{0.5, 1.5};
};

}  // namespace engine
