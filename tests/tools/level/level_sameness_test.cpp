/*
 * Checks how the level tools decide that two levels are too alike: ShiftedLineDistance compares
 * solution lines, and SameLayout compares grounds, cars and flags. The cases are held against the
 * library's own thresholds and lie on both sides of them, so changing a threshold can turn a case
 * over.
 */
#include "tools/level/level_sameness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tools::level {
namespace {

// A bow from (100, 1000) to (700, 1000) lifted `lift` px at the middle, `points` points.
Line Bow(float lift, int points = 25, engine::Vec2 shift = {0.f, 0.f}) {
  Line line;
  for (int i = 0; i < points; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(points - 1);
    // Screen y grows downwards, so the lift is subtracted. 4t(1 - t) is 0 at both ends and 1 at t
    // = 0.5, so a lift of 120 puts the middle point at (400, 880).
    line.push_back({100.f + 600.f * t + shift.x, 1000.f - 4.f * lift * t * (1.f - t) + shift.y});
  }
  return line;
}

Line Reversed(Line line) {
  return {line.rbegin(), line.rend()};
}

TEST(ShiftedLineDistance, SameShapeAnywhereAndEitherWayIsTheSameSolution) {
  const Line bow = Bow(120.f);
  struct Case {
    const char* what;
    Line other;
    bool same;
  };
  // 73 points make 72 segments, three for each of the 24 in the default bow, so the point count
  // changes but the curve does not.
  const Case cases[] = {
      {"moved across the screen", Bow(120.f, 25, {250.f, -400.f}), true},
      {"drawn from the other end", Reversed(Bow(120.f, 25, {-60.f, 30.f})), true},
      {"drawn with three times the points", Bow(120.f, 73), true},
      {"bowed 15 px more", Bow(135.f), true},
      {"bowed 60 px more", Bow(180.f), false},
      {"a straight line", Bow(0.f), false},
      {"half as long", Line{{100.f, 1000.f}, {400.f, 1000.f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShiftedLineDistance(bow, c.other) <= kSameLineDistance, c.same)
        << ShiftedLineDistance(bow, c.other);
  }
}

TEST(SameLayout, EveryGroundCarAndFlagNeedsANearPartner) {
  auto box = [](float l, float b, float r, float t) {
    Box out;
    out.Add({l, b});
    out.Add({r, t});
    return out;
  };
  // Two grounds with a gap from x = -1 to x = 1, a car on the left one and a flag on the right.
  const GroundPlan base{{box(-2.9f, -5.2f, -1.f, -1.f), box(1.f, -5.2f, 2.9f, -1.2f)},
                        {{-2.05f, -0.58f}},
                        {{2.1f, -1.2f}}};
  GroundPlan nudged = base;
  nudged.grounds[1].max.y += 0.1f;
  nudged.cars[0].x += 0.1f;
  std::swap(nudged.grounds[0], nudged.grounds[1]);  // order does not matter
  EXPECT_TRUE(SameLayout(base, nudged, kSameLayoutTolerance));

  GroundPlan wider_gap = base;
  // Moves only the right ground's left edge, widening the gap from 2.0 to 2.3. The nudges of 0.1
  // above are still within tolerance.
  wider_gap.grounds[1].min.x += 0.3f;
  EXPECT_FALSE(SameLayout(base, wider_gap, kSameLayoutTolerance));

  GroundPlan second_car = base;
  // The first car and flag still match exactly; the additional pair has no partner in `base`.
  second_car.cars.push_back({2.05f, -0.58f});
  second_car.flags.push_back({0.2f, -1.f});
  EXPECT_FALSE(SameLayout(base, second_car, kSameLayoutTolerance));
}

}  // namespace
}  // namespace tools::level
