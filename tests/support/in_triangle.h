#pragma once

#include "engine/core/math.h"

namespace engine::testing {

// Is p inside triangle abc (either winding), allowing `tolerance` in the edge tests?
inline bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float tolerance) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  const float d1 = cross(a, b, p);
  const float d2 = cross(b, c, p);
  const float d3 = cross(c, a, p);
  const bool neg = d1 < -tolerance || d2 < -tolerance || d3 < -tolerance;
  const bool pos = d1 > tolerance || d2 > tolerance || d3 > tolerance;
  return !(neg && pos);
}

}  // namespace engine::testing
