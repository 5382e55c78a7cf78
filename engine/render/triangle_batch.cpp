#include "engine/render/triangle_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void TriangleBatch::Clear() {
  vertices_.clear();
  indices_.clear();
}

int TriangleBatch::AddVertex(Vec2 p, Color c, Vec2 uv) {
  vertices_.push_back({p, c, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void TriangleBatch::AddTriangle(int a, int b, int c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void TriangleBatch::AddQuad(const Vec2 (&corners)[4], Color c, bool flip_u, bool flip_v) {
  const float u0 = flip_u ? 1.f : 0.f;
  const float u1 = 1.f - u0;
  const float v0 = flip_v ? 1.f : 0.f;
  const float v1 = 1.f - v0;
  // corners: top-left, top-right, bottom-right, bottom-left in texture terms.
  const int a = AddVertex(corners[0], c, {u0, v0});
  const int b = AddVertex(corners[1], c, {u1, v0});
  const int d = AddVertex(corners[2], c, {u1, v1});
  const int e = AddVertex(corners[3], c, {u0, v1});
  AddTriangle(a, b, d);
  AddTriangle(a, d, e);
}

int TriangleBatch::SegmentsFor(float radius) {
  return std::clamp(static_cast<int>(std::ceil(radius * 0.8f)) + 8, 8, 64);
}

void TriangleBatch::AddCircle(Vec2 center, float radius, Color c, int segments) {
  if (!(radius > 0.f)) return;
  if (segments < 3) segments = SegmentsFor(radius);
  const int mid = AddVertex(center, c);
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < segments; ++i) {
    const float a =
        2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(center + Vec2{std::cos(a), std::sin(a)} * radius, c);
  }
  for (int i = 0; i < segments; ++i) {
    AddTriangle(mid, first + i, first + (i + 1) % segments);
  }
}

void TriangleBatch::AddConvexPolygon(std::span<const Vec2> points, Color c) {
  if (points.size() < 3) return;
  const int first = static_cast<int>(vertices_.size());
  for (Vec2 p : points) AddVertex(p, c);
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    AddTriangle(first, first + i, first + i + 1);
  }
}

void TriangleBatch::AddLine(Vec2 a, Vec2 b, float width, Color c) {
  const Vec2 pts[2] = {a, b};
  AddPolyline(pts, width, width, c, c, false);
}

void TriangleBatch::AddArc(Vec2 center, Vec2 from, Vec2 to, float turn, Color c) {
  const float radius = Distance(center, from);
  if (!(radius > 0.f)) return;
  // As many steps as a whole circle of this radius would take over the same angle.
  const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(SegmentsFor(radius));
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / step - 1e-3f)));
  // The fan spreads from half a radius behind the centre, so that it overlaps what it joins
  // rather than meeting it edge to edge: a rasteriser may leave pixels along a shared edge
  // unpainted. Every point of it is still within the radius of the centre.
  const Vec2 middle = Rotate(from - center, 0.5f * turn * kRadToDeg);
  const int hub = AddVertex(center - middle * 0.5f, c);
  int last = AddVertex(from, c);
  for (int k = 1; k <= steps; ++k) {
    const float degrees = turn * kRadToDeg * static_cast<float>(k) / static_cast<float>(steps);
    const int next = AddVertex(k == steps ? to : center + Rotate(from - center, degrees), c);
    AddTriangle(hub, last, next);
    last = next;
  }
}

void TriangleBatch::AddPolyline(std::span<const Vec2> points, float start_width, float end_width,
                                Color start_color, Color end_color, bool closed) {
  if (points.empty()) return;
  // Repeated points add nothing but would turn the line on the spot.
  std::vector<Vec2> pts;
  pts.reserve(points.size() + 1);
  for (Vec2 p : points) {
    if (pts.empty() || !(p == pts.back())) pts.push_back(p);
  }
  const bool loop = closed && pts.size() > 2;
  if (loop && pts.back() == pts.front()) pts.pop_back();
  if (loop) pts.push_back(pts.front());

  std::vector<float> along(pts.size(), 0.f);
  for (std::size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  const float total = along.back();
  auto half_at = [&](std::size_t i) {
    return 0.5f * Lerp(start_width, end_width, total > 0.f ? along[i] / total : 0.f);
  };
  auto color_at = [&](std::size_t i) {
    return LerpColor(start_color, end_color, total > 0.f ? along[i] / total : 0.f);
  };
  if (pts.size() == 1) {
    AddCircle(pts[0], half_at(0), color_at(0));
    return;
  }

  // The line is every point within half its width of it: a quad along each segment, and where
  // two segments meet the wedge of a disc that the outside of the turn leaves open (the inside
  // is covered by both quads); half discs cap an open line's ends.
  const std::size_t segments = pts.size() - 1;
  struct Segment {
    Vec2 n;        // unit normal, to the left going along
    Vec2 quad[4];  // left and right at the start, right and left at the end
  };
  // Each quad reaches half a pixel past its ends into the next, so that no pixel between two
  // is left unpainted (a rasteriser need not paint an edge that two triangles meet on); its
  // corners then lie a hair beyond the width, by e^2 / 2h.
  auto segment = [&](std::size_t s) {
    const Vec2 d = (pts[s + 1] - pts[s]).Normalized();
    const Vec2 n{-d.y, d.x};
    const float h0 = half_at(s);
    const float h1 = half_at(s + 1);
    const Vec2 p0 = pts[s] - d * std::min(0.5f, h0);
    const Vec2 p1 = pts[s + 1] + d * std::min(0.5f, h1);
    return Segment{n, {p0 + n * h0, p0 - n * h0, p1 - n * h1, p1 + n * h1}};
  };
  constexpr float kPi = std::numbers::pi_v<float>;
  const Segment first = segment(0);
  Segment cur = first;
  for (std::size_t s = 0; s < segments; ++s) {
    const Color c0 = color_at(s);
    const Color c1 = color_at(s + 1);
    const int a = AddVertex(cur.quad[0], c0);
    const int b = AddVertex(cur.quad[1], c0);
    const int d = AddVertex(cur.quad[2], c1);
    const int e = AddVertex(cur.quad[3], c1);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
    if (s + 1 == segments && !loop) break;
    // The join at the segment's end, from this side to the next segment's the short way
    // round, on the outside of the turn.
    const Segment next = s + 1 == segments ? first : segment(s + 1);
    const Vec2 at = pts[s + 1];
    const float h = half_at(s + 1);
    const float turn = std::atan2(cur.n.x * next.n.y - cur.n.y * next.n.x, Dot(cur.n, next.n));
    if (turn > 0.f) {
      AddArc(at, at - cur.n * h, at - next.n * h, turn, c1);
    } else if (turn < 0.f) {
      AddArc(at, at + cur.n * h, at + next.n * h, turn, c1);
    }
    cur = next;
  }
  if (!loop) {
    const float h0 = half_at(0);
    const float h1 = half_at(segments);
    AddArc(pts[0], pts[0] + first.n * h0, pts[0] - first.n * h0, kPi, color_at(0));
    AddArc(pts[segments], pts[segments] - cur.n * h1, pts[segments] + cur.n * h1, kPi,
           color_at(segments));
  }
}

void TriangleBatch::Flush(RenderBackend& backend, TextureId texture) {
  if (!indices_.empty()) backend.DrawTriangles(texture, vertices_, indices_);
  Clear();
}

}  // namespace engine
