#pragma once

#include <functional>
#include <span>

#include "engine/core/math.h"

namespace engine::art {

// A filled 2D shape described by its signed distance (pixels; negative inside) and a bounding
// box. Distance-based coverage gives every edge one pixel of anti-aliasing at any size.
struct Shape {
  std::function<float(Vec2)> sdf;
  Vec2 min;
  Vec2 max;

  // Grown (or, negative, shrunk) by d pixels: outlines and insets.
  Shape Grow(float d) const;
  Shape Translated(Vec2 offset) const;
};

Shape Circle(Vec2 center, float radius);
Shape RoundedRect(Vec2 min, Vec2 max, float radius);
// Any simple polygon (either winding).
Shape Polygon(std::span<const Vec2> points);
// A stroke from a to b with round ends.
Shape Capsule(Vec2 a, Vec2 b, float width);
Shape Polyline(std::span<const Vec2> points, float width);
// Stroke along a circle from angle a0 to a1 (degrees, y down so positive turns clockwise).
Shape Arc(Vec2 center, float radius, float a0, float a1, float width);
// Everything below the curve y = height(x) between x0 and x1 (y grows downwards).
Shape BelowCurve(std::function<float(float)> height, float x0, float x1, float bottom);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);

}  // namespace engine::art
