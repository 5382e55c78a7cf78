#pragma once

#include <optional>
#include <span>

#include "engine/render/render_backend.h"

namespace engine {

// Two triangles that together paint an upright rectangle in one colour with the texture laid
// straight on it (mirrored, maybe): what a software backend draws as a copy of part of the
// texture instead of triangle by triangle.
struct RectQuad {
  float x0 = 0.f;  // output pixels, x0 < x1 and y0 < y1
  float y0 = 0.f;
  float x1 = 0.f;
  float y1 = 0.f;
  float u0 = 0.f;  // texture coordinates at x0 and x1 (u0 > u1: mirrored)
  float u1 = 0.f;
  float v0 = 0.f;  // at y0 and y1
  float v1 = 0.f;
  Color color;
};

// The rectangle the triangles `indices` (six, into `vertices`) paint, if they paint one.
std::optional<RectQuad> RectQuadOf(std::span<const RenderVertex> vertices,
                                   std::span<const int, 6> indices);

}  // namespace engine
