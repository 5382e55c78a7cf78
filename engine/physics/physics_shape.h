#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

// Engine-side description of one convex piece of a collider, in the collider object's local
// space (before its scale). The physics world turns these into simulation shapes.
struct PhysicsShape {
  static constexpr int kMaxPoints = 8;
  enum class Kind {
    kCircle,   // points[0] is the centre
    kPolygon,  // convex, points[0..count), either winding
    kSegment,  // points[0]..points[1], thickened by `radius` into a capsule when radius > 0
  };
  Kind kind = Kind::kCircle;
  std::array<Vec2, kMaxPoints> points{};
  int count = 0;
  float radius = 0.f;

  static PhysicsShape Circle(Vec2 centre, float radius) {
    PhysicsShape s;
    s.kind = Kind::kCircle;
    s.points[0] = centre;
    s.count = 1;
    s.radius = radius;
    return s;
  }
  static PhysicsShape Segment(Vec2 a, Vec2 b, float radius) {
    PhysicsShape s;
    s.kind = Kind::kSegment;
    s.points[0] = a;
    s.points[1] = b;
    s.count = 2;
    s.radius = radius;
    return s;
  }
};

}  // namespace engine
