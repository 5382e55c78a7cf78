/*
 * Checks generated probe lines by their properties rather than by exact points. Perturbed copies
 * of one reference line must repeat for a seed and stay within the reach of their kind, and the
 * battery built from a layout must hold flat lines across the screen, lines for each car that are
 * found by name, and an empty line. Layouts are filled in by hand, each entry giving the car's
 * point first and its flag's second.
 */
#include "tools/level/probe_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tools::level {
namespace {

const Line kReference = {{200, 900}, {300, 920}, {400, 930}, {500, 925}, {600, 910}, {700, 900}};

TEST(PerturbedLines, SameSeedSameLinesAndEachKindStaysInItsReach) {
  const auto a = PerturbedLines(kReference, 7);
  const auto b = PerturbedLines(kReference, 7);
  const auto c = PerturbedLines(kReference, 8);
  ASSERT_EQ(a.size(), b.size());
  bool differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].points, b[i].points) << i;
    // One differing variant is enough, so some may come out the same for both seeds.
    differs |= a[i].points != c[i].points;
  }
  EXPECT_TRUE(differs) << "another seed must give other variants";

  std::map<Perturbation, int> kinds;
  for (const PerturbedLine& line : a) {
    ++kinds[line.kind];
    // The reach holds per axis, so a Jitter10 point may move about 14 px diagonally. Zero marks
    // kinds without such a bound, which are skipped below.
    const float reach = line.kind == Perturbation::Jitter10   ? 10.f
                        : line.kind == Perturbation::Jitter25 ? 25.f
                        : line.kind == Perturbation::Jitter50 ? 50.f
                                                              : 0.f;
    if (reach == 0.f) continue;
    // Points are compared index by index, so the counts must agree first.
    ASSERT_EQ(line.points.size(), kReference.size());
    for (std::size_t i = 0; i < kReference.size(); ++i) {
      EXPECT_LE(std::fabs(line.points[i].x - kReference[i].x), reach);
      EXPECT_LE(std::fabs(line.points[i].y - kReference[i].y), reach);
    }
  }
  // Read before the kinds[...] lookup below, which would insert an absent kind and raise the size.
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_GE(kinds[Perturbation::Jitter25], 8) << "the hardness rule is read from these";
}

TEST(PerturbedLines, ThinnedLinesKeepBothEnds) {
  for (const PerturbedLine& line : PerturbedLines(kReference, 1)) {
    if (line.kind != Perturbation::Thin) continue;
    EXPECT_LT(line.points.size(), kReference.size());
    EXPECT_EQ(line.points.front(), kReference.front());
    EXPECT_EQ(line.points.back(), kReference.back());
  }
}

TEST(NoThoughtBattery, CoversTheScreenAndEveryCar) {
  LevelLayout layout;
  layout.cars.push_back({{150, 1000}, {950, 1100}});
  layout.cars.push_back({{900, 700}, {100, 800}});  // drives left
  const auto battery = NoThoughtBattery(layout);
  int flat = 0;
  for (const ProbeLine& line : battery) {
    if (line.name.rfind("flat", 0) == 0) {
      ++flat;
      EXPECT_LT(line.points.front().x, 60.f);
      EXPECT_GT(line.points.back().x, 1020.f);
    }
    // Starting at 1 also lets the empty line pass without reading a point.
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      EXPECT_LE(engine::Distance(line.points[i], line.points[i - 1]), 26.f) << line.name;
    }
  }
  EXPECT_GE(flat, 15);
  const auto named = [&](const std::string& name) {
    return std::find_if(battery.begin(), battery.end(),
                        [&](const ProbeLine& l) { return l.name == name; });
  };
  // Names count from 1, so this is layout.cars[1]. ASSERT guards the dereference that follows.
  ASSERT_NE(named("car 2 to flag"), battery.end());
  EXPECT_EQ(named("car 2 to flag")->points.back(), (engine::Vec2{100, 800}));
  ASSERT_NE(named("car 2 dash"), battery.end());
  EXPECT_LT(named("car 2 dash")->points.back().x, 900.f) << "a dash goes where the car drives";
  ASSERT_NE(named("nothing"), battery.end());
  EXPECT_TRUE(named("nothing")->points.empty());
}

TEST(NoThoughtBattery, FarDotKeepsAwayFromEveryCarAndFlag) {
  LevelLayout layout;
  layout.cars.push_back({{100, 500}, {1000, 500}});
  const ProbeLine dot = FarDot(layout);
  ASSERT_FALSE(dot.points.empty());
  // Car and flag both lie at y 500, so the dot must be over 1000 px below them.
  EXPECT_GT(dot.points.front().y, 1500.f);
}

}  // namespace
}  // namespace tools::level
