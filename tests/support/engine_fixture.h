#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace engine::testing {

// A headless engine with a manual clock, stepped at a fixed frame time.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void RunFrames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(dt);
      engine_.Frame(dt);
    }
  }
  void RunSeconds(double seconds, double dt = kFrame) {
    RunFrames(static_cast<int>(std::lround(seconds / dt)), dt);
  }

  // Declared before the engine so that components may note into it until the very end.
  std::vector<std::string> journal_;
  ManualClock clock_;
  Engine engine_{clock_};
};

}  // namespace engine::testing
