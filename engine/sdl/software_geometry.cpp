/*
 * Walks a triangle list once, holding back one triangle until the next shows whether the two make
 * a rectangle. SplitGeometry picks the corners with the helpers here, tests shape and colour, and
 * hands each piece to the GeometryPieces sink in list order. Every index must be a valid position
 * in the vertex span.
 */
#include "engine/sdl/software_geometry.h"

#include <array>

namespace engine::software {

namespace {

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Of a triangle's corners, the one no further right and no lower than the two others, as the
// renderer picks it (falling back to the last corner when none is).
int TopLeftOf(std::span<const SDL_Vertex> v, const std::array<int, 3>& k) {
  const SDL_FPoint p0 = v[static_cast<std::size_t>(k[0])].position;
  const SDL_FPoint p1 = v[static_cast<std::size_t>(k[1])].position;
  const SDL_FPoint p2 = v[static_cast<std::size_t>(k[2])].position;
  if (p0.x <= p1.x && p0.y <= p1.y) return p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
  return p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
}

int BottomRightOf(std::span<const SDL_Vertex> v, const std::array<int, 3>& k) {
  const SDL_FPoint p0 = v[static_cast<std::size_t>(k[0])].position;
  const SDL_FPoint p1 = v[static_cast<std::size_t>(k[1])].position;
  const SDL_FPoint p2 = v[static_cast<std::size_t>(k[2])].position;
  if (p0.x >= p1.x && p0.y >= p1.y) return p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
  return p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
}

int OtherThan(const std::array<int, 3>& k, int a, int b) {
  for (int i : {k[0], k[1]}) {
    if (i != a && i != b) return i;
  }
  return k[2];
}

// A, B opposite corners and c a third: is c at a right angle of an upright rectangle?
bool UprightCorner(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
  return (a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x);
}

}  // namespace

void SplitGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int tex_w,
                   int tex_h, GeometryPieces& out) {
  const bool textured = tex_w > 0 && tex_h > 0;
  const auto at = [&](int k) -> const SDL_Vertex& {
    return vertices[static_cast<std::size_t>(k)];
  };
  // The triangle held back; -1 in front means none is waiting.
  std::array<int, 3> prev = {-1, -1, -1};
  for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const std::array<int, 3> k = {indices[i], indices[i + 1], indices[i + 2]};
    if (prev[0] == -1) {
      prev = k;
      continue;
    }
    int shared = 0;
    // Corners match by index, not position, so separate vertices at the same spot do not count as
    // shared.
    for (int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
    bool quad = shared == 2;
    int a = -1;
    int b = -1;
    int c = -1;
    int c2 = -1;
    if (quad) {
      // For corners 0 (10,20), 1 (50,20), 2 (50,80), 3 (10,80) and indices 0 1 2 0 2 3, a is 0, b
      // is 2, c is 3 and c2 is 1: a 40 by 60 rectangle at (10,20). Cut along the other diagonal, 0
      // 1 3 1 2 3, the corner test fails and both stay triangles.
      a = TopLeftOf(vertices, k);
      b = BottomRightOf(vertices, k);
      c = OtherThan(k, a, b);
      c2 = OtherThan(prev, a, b);
      const SDL_FPoint pa = at(a).position;
      const SDL_FPoint pb = at(b).position;
      quad = UprightCorner(pa, pb, at(c).position) && UprightCorner(pa, pb, at(c2).position);
    }
    if (quad) {
      const SDL_Color ca = at(a).color;
      quad =
          SameColor(ca, at(b).color) && SameColor(ca, at(c).color) && SameColor(ca, at(c2).color);
    }
    if (!quad) {
      // Only the older triangle is settled; `k` may still pair with the one after it.
      out.Triangle(prev[0], prev[1], prev[2]);
      prev = k;
      continue;
    }
    const SDL_Color color = at(k[0]).color;
    const SDL_FPoint pa = at(a).position;
    const SDL_FPoint pb = at(b).position;
    const SDL_FRect dst{pa.x, pa.y, pb.x - pa.x, pb.y - pa.y};
    SDL_Rect src{};
    if (textured) {
      const SDL_FPoint ua = at(a).tex_coord;
      const SDL_FPoint ub = at(b).tex_coord;
      src.x = static_cast<int>(ua.x * static_cast<float>(tex_w));
      src.y = static_cast<int>(ua.y * static_cast<float>(tex_h));
      src.w = static_cast<int>(ub.x * static_cast<float>(tex_w) - static_cast<float>(src.x));
      src.h = static_cast<int>(ub.y * static_cast<float>(tex_h) - static_cast<float>(src.y));
    }
    if (textured && src.w != 0 && src.h != 0) {
      int flip = SDL_FLIP_NONE;
      // Coordinates running backwards mean a mirrored copy: on a 64-texel width, u from 0.5 to
      // 0.25 gives x 32, w -16, which becomes x 16, w 16 and a horizontal flip.
      if (src.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        src.w = -src.w;
        src.x -= src.w;
      }
      if (src.h < 0) {
        flip |= SDL_FLIP_VERTICAL;
        src.h = -src.h;
        src.y -= src.h;
      }
      out.CopiedRect(src, dst, color, flip);
    } else if (dst.w != 0.f && dst.h != 0.f) {
      // A textured rectangle naming no whole texel is filled with its colour, as SDL does.
      out.FilledRect(dst, color);
    }
    // Both triangles are used up, so the next one starts a new pair.
    prev[0] = -1;
  }
  // A last triangle left without a partner is still waiting here.
  if (prev[0] != -1) out.Triangle(prev[0], prev[1], prev[2]);
}

}  // namespace engine::software
