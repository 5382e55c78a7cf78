/*
 * Generates the lines played to find out how much care a level demands, in canvas pixels with y
 * growing downward. NoThoughtBattery and FarDot work from the positions of cars and flags alone,
 * while PerturbedLines varies a given reference line with a seeded generator. No state survives a
 * call, so the same input gives the same lines in the same order.
 */
#include "tools/level/probe_lines.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tools::level {
namespace {

constexpr float kCanvasWidth = 1080.f;
constexpr float kCanvasHeight = 1920.f;
// Below the title bar and its buttons, above the bottom edge: where a finger lands.
constexpr float kTopY = 300.f;
constexpr float kBottomY = 1800.f;
// Drawn points are this far apart, about what a finger moves in a frame.
constexpr float kStep = 25.f;
// A car's wheels sit this far below its centre.
constexpr float kWheelDrop = 60.f;

// Includes both ends and rounds the step count up, so points are never further apart than kStep:
// 60 px gives 2.4, hence 3 steps and four points 20 px apart. The minimum of one step avoids
// dividing by zero when both ends coincide.
Line Straight(engine::Vec2 from, engine::Vec2 to) {
  const float length = (to - from).Length();
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  Line line;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    line.push_back(from + (to - from) * t);
  }
  return line;
}

std::string Pixel(engine::Vec2 p) {
  return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
         std::to_string(static_cast<int>(std::lround(p.y)));
}

// A 22 px stroke: the smallest line the game turns into a body.
ProbeLine Dot(engine::Vec2 at) {
  return {"dot " + Pixel(at), {at, at + engine::Vec2{22.f, 0.f}}};
}

// Uniform in [-1, 1] from the engine-independent part of the generator.
float Signed(std::mt19937& random) {
  // The generator's 0 maps to -1 and its largest value to 1. The standard fixes mt19937's sequence
  // but not the results of its distributions, so this keeps a seed's lines the same across
  // standard libraries.
  return static_cast<float>(random()) / 2147483647.5f - 1.f;
}

// The plain mean of the points, so a densely drawn part pulls it closer. An empty line skips the
// division.
engine::Vec2 Middle(const Line& line) {
  engine::Vec2 sum;
  for (engine::Vec2 p : line) sum = sum + p;
  return line.empty() ? sum : sum / static_cast<float>(line.size());
}

}  // namespace

// Gives 16 flat lines, four lines per car, six dots and the empty line: 27 for one car, 31 for
// two.
std::vector<ProbeLine> NoThoughtBattery(const LevelLayout& layout) {
  std::vector<ProbeLine> lines;
  for (float y = kTopY; y <= kBottomY; y += 100.f) {
    lines.push_back({"flat y=" + std::to_string(static_cast<int>(y)),
                     Straight({30.f, y}, {kCanvasWidth - 30.f, y})});
  }
  for (std::size_t i = 0; i < layout.cars.size(); ++i) {
    const LevelLayout::Car& car = layout.cars[i];
    const std::string who = "car " + std::to_string(i + 1);
    const engine::Vec2 wheels = car.at + engine::Vec2{0.f, kWheelDrop};
    // The side of the car on which its flag lies; a flag straight above or below counts as right.
    const float ahead = car.flag.x >= car.at.x ? 1.f : -1.f;
    lines.push_back({who + " to flag", Straight(wheels, car.flag)});
    lines.push_back(
        {who + " to above flag", Straight(wheels, car.flag - engine::Vec2{0.f, 200.f})});
    lines.push_back({who + " dash", Straight(wheels + engine::Vec2{ahead * 100.f, 10.f},
                                             wheels + engine::Vec2{ahead * 220.f, 10.f})});
    // An upright stroke 180 px ahead, from 150 px above the car's centre down to wheel height.
    lines.push_back({who + " wall", Straight(car.at + engine::Vec2{ahead * 180.f, -150.f},
                                             wheels + engine::Vec2{ahead * 180.f, 0.f})});
  }
  for (engine::Vec2 at :
       {engine::Vec2{270.f, 600.f}, engine::Vec2{810.f, 600.f}, engine::Vec2{540.f, 960.f},
        engine::Vec2{270.f, 1400.f}, engine::Vec2{810.f, 1400.f}, engine::Vec2{540.f, 1750.f}}) {
    lines.push_back(Dot(at));
  }
  // No points at all, to show what happens when nothing is drawn.
  lines.push_back({"nothing", {}});
  return lines;
}

// Tries nine spots and keeps the one whose nearest car or flag is furthest away. Ties keep the
// earlier spot, so a layout without cars yields the first, (80, 400).
ProbeLine FarDot(const LevelLayout& layout) {
  engine::Vec2 best{kCanvasWidth / 2.f, kBottomY};
  float best_distance = -1.f;
  for (float y : {kTopY + 100.f, kCanvasHeight / 2.f, kBottomY}) {
    for (float x : {80.f, kCanvasWidth / 2.f, kCanvasWidth - 110.f}) {
      float nearest = 1e9f;
      for (const LevelLayout::Car& car : layout.cars) {
        nearest = std::min({nearest, (car.at - engine::Vec2{x, y}).Length(),
                            (car.flag - engine::Vec2{x, y}).Length()});
      }
      if (nearest > best_distance) {
        best_distance = nearest;
        best = {x, y};
      }
    }
  }
  return Dot(best);
}

const char* PerturbationName(Perturbation kind) {
  switch (kind) {
    case Perturbation::Jitter10:
      return "points moved 10 px";
    case Perturbation::Jitter25:
      return "points moved 25 px";
    case Perturbation::Jitter50:
      return "points moved 50 px";
    case Perturbation::Shift:
      return "shifted";
    case Perturbation::Scale:
      return "scaled";
    case Perturbation::Thin:
    default:
      return "thinned";
  }
}

std::vector<PerturbedLine> PerturbedLines(const Line& reference, std::uint32_t seed) {
  // One generator feeds the jitters and then the shifts, so changing a count or the order alters
  // the later random lines for the same seed. Scaled and thinned lines do not depend on it.
  std::mt19937 random(seed);
  std::vector<PerturbedLine> lines;
  const auto jitter = [&](Perturbation kind, float reach, int count) {
    for (int n = 0; n < count; ++n) {
      Line line = reference;
      for (engine::Vec2& p : line) {
        const float dx = Signed(random) * reach;
        const float dy = Signed(random) * reach;
        p = p + engine::Vec2{dx, dy};
      }
      lines.push_back({kind, std::move(line)});
    }
  };
  jitter(Perturbation::Jitter10, 10.f, 4);
  jitter(Perturbation::Jitter25, 25.f, 8);
  jitter(Perturbation::Jitter50, 50.f, 4);
  for (int n = 0; n < 4; ++n) {
    const float dx = Signed(random) * 40.f;
    const float dy = Signed(random) * 40.f;
    Line line = reference;
    for (engine::Vec2& p : line) p = p + engine::Vec2{dx, dy};
    lines.push_back({Perturbation::Shift, std::move(line)});
  }
  // Scaling about the middle keeps the line in place: at 1.1, a point 100 px away moves to 110 px.
  const engine::Vec2 middle = Middle(reference);
  for (float factor : {0.9f, 1.1f}) {
    Line line = reference;
    for (engine::Vec2& p : line) p = middle + (p - middle) * factor;
    lines.push_back({Perturbation::Scale, std::move(line)});
  }
  for (std::size_t keep_every : {std::size_t{2}, std::size_t{3}}) {
    Line line;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      // The last point is kept whatever its index, so the line still ends where it did: six points
      // thinned by 3 leave indices 0, 3 and 5.
      if (i % keep_every == 0 || i + 1 == reference.size()) line.push_back(reference[i]);
    }
    lines.push_back({Perturbation::Thin, std::move(line)});
  }
  return lines;
}

}  // namespace tools::level
