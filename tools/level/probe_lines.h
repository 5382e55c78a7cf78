#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/level/reference_lines.h"

namespace tools::level {

// Where a level's player cars start and where their flags stand, in canvas pixels (1080 x 1920,
// y down), as the level shows them while it waits for a line.
struct LevelLayout {
  struct Car {
    engine::Vec2 at;
    engine::Vec2 flag;
  };
  std::vector<Car> cars;
};

// A named line to play on a level.
struct ProbeLine {
  std::string name;
  Line points;
};

// Lines a player draws without looking at the level: flat lines across the whole screen at many
// heights, a straight line from each car to its flag and to above it, dots in several places, a
// short dash and a wall in front of each car, and nothing at all. A level that one of them wins
// is not a puzzle.
std::vector<ProbeLine> NoThoughtBattery(const LevelLayout& layout);

// A dot at the spot of the screen farthest from every car, where it can help none of them.
ProbeLine FarDot(const LevelLayout& layout);

// How a perturbed reference line was made.
enum class Perturbation { Jitter10, Jitter25, Jitter50, Shift, Scale, Thin };
const char* PerturbationName(Perturbation kind);

struct PerturbedLine {
  Perturbation kind;
  Line points;
};

// Variants of a reference line a player aiming at it might draw instead: every point moved
// (up to 10, 25 or 50 px), the whole line shifted, scaled about its middle, or drawn with fewer
// points. The same seed gives the same variants on every machine.
std::vector<PerturbedLine> PerturbedLines(const Line& reference, std::uint32_t seed);

}  // namespace tools::level
