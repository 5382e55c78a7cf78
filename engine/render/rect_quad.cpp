#include "engine/render/rect_quad.h"

#include <algorithm>
#include <bit>

namespace engine {

std::optional<RectQuad> RectQuadOf(std::span<const RenderVertex> vertices,
                                   std::span<const int, 6> indices) {
  const RenderVertex& first = vertices[static_cast<std::size_t>(indices[0])];
  RectQuad q;
  q.x0 = q.x1 = first.position.x;
  q.y0 = q.y1 = first.position.y;
  q.color = first.color;
  for (int i : indices) {
    const RenderVertex& v = vertices[static_cast<std::size_t>(i)];
    if (!(v.color == q.color)) return std::nullopt;
    q.x0 = std::min(q.x0, v.position.x);
    q.y0 = std::min(q.y0, v.position.y);
    q.x1 = std::max(q.x1, v.position.x);
    q.y1 = std::max(q.y1, v.position.y);
  }
  if (!(q.x0 < q.x1 && q.y0 < q.y1)) return std::nullopt;
  // Each corner once (bit 0 right, bit 1 bottom), u the same down a side and v across one.
  bool u_set[2] = {false, false};
  bool v_set[2] = {false, false};
  float u[2] = {};
  float v[2] = {};
  unsigned used[2] = {0u, 0u};
  for (std::size_t k = 0; k < 6; ++k) {
    const RenderVertex& vert = vertices[static_cast<std::size_t>(indices[k])];
    const Vec2 p = vert.position;
    if ((p.x != q.x0 && p.x != q.x1) || (p.y != q.y0 && p.y != q.y1)) return std::nullopt;
    const int right = p.x == q.x1 ? 1 : 0;
    const int bottom = p.y == q.y1 ? 1 : 0;
    if (u_set[right] && u[right] != vert.uv.x) return std::nullopt;
    if (v_set[bottom] && v[bottom] != vert.uv.y) return std::nullopt;
    u[right] = vert.uv.x;
    v[bottom] = vert.uv.y;
    u_set[right] = v_set[bottom] = true;
    used[k / 3] |= 1u << (right | (bottom << 1));
  }
  // Each triangle leaves out one corner, and the two leave out opposite ones: they meet on a
  // diagonal and cover the rectangle once.
  if (std::popcount(used[0]) != 3 || std::popcount(used[1]) != 3) return std::nullopt;
  const int missing0 = std::countr_zero(~used[0] & 0xFu);
  const int missing1 = std::countr_zero(~used[1] & 0xFu);
  if ((missing0 ^ missing1) != 3) return std::nullopt;
  q.u0 = u[0];
  q.u1 = u[1];
  q.v0 = v[0];
  q.v1 = v[1];
  return q;
}

}  // namespace engine
