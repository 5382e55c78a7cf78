#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Ease kAllEases[] = {Ease::Linear,  Ease::OutQuad,   Ease::InCubic,
                              Ease::OutBack, Ease::InOutBack, Ease::Flash};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
    // Out-of-range time is clamped, not extrapolated.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.f);
  }
}

TEST(EaseTest, ShapesInBetween) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InCubic, 0.5f), 0.125f);
  float out_back_peak = 0.f;
  float in_out_back_low = 1.f;
  float in_out_back_high = 0.f;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.f;
    EXPECT_LT(EvaluateEase(Ease::InCubic, t), t);
    EXPECT_GT(EvaluateEase(Ease::OutQuad, t), t);
    out_back_peak = std::max(out_back_peak, EvaluateEase(Ease::OutBack, t));
    in_out_back_low = std::min(in_out_back_low, EvaluateEase(Ease::InOutBack, t));
    in_out_back_high = std::max(in_out_back_high, EvaluateEase(Ease::InOutBack, t));
  }
  // The standard overshoot peaks about 10% past the end.
  EXPECT_NEAR(out_back_peak, 1.1f, 0.01f);
  EXPECT_LT(in_out_back_low, -0.05f);
  EXPECT_GT(in_out_back_high, 1.05f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutBack, 0.5f), 0.5f);
  // A larger overshoot swings further.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(EaseTest, FlashBlinksBackToTheStartAndFinishesOnTheEnd) {
  // One flash (the default): three ramps, up, down, up.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f / 3.f), 1.f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.f / 3.f), 0.f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f), 0.5f, 1e-5f);
  // Two flashes: five ramps, back at the start at 2/5 and 4/5.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.2f, 2.f), 1.f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f, 2.f), 0.f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.8f, 2.f), 0.f, 1e-5f);
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1.f, 2.f), 1.f);
  // A garbage count falls back to a sane one instead of dividing the tween into nothing.
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1.f, -7.f), 1.f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f / 3.f, 0.f), 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine
