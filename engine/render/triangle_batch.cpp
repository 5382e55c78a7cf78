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

void TriangleBatch::AddPolyline(std::span<const Vec2> points, float start_width, float end_width,
                                Color start_color, Color end_color, bool closed) {
  if (points.empty()) return;
  std::vector<Vec2> pts(points.begin(), points.end());
  if (closed && pts.size() > 2) pts.push_back(pts.front());

  std::vector<float> along(pts.size(), 0.f);
  for (std::size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  const float total = along.back();
  auto t_at = [&](std::size_t i) {
    return total > 0.f ? along[i] / total : 0.f;
  };

  for (std::size_t i = 0; i < pts.size(); ++i) {
    const float t = t_at(i);
    const float half = 0.5f * Lerp(start_width, end_width, t);
    const Color c = LerpColor(start_color, end_color, t);
    // Round joins and caps: a disc at every point hides the gaps between segment quads.
    AddCircle(pts[i], half, c);
    if (i == 0) continue;
    const Vec2 dir = (pts[i] - pts[i - 1]).Normalized();
    if (dir == Vec2{}) continue;
    const Vec2 n{-dir.y, dir.x};
    const float t0 = t_at(i - 1);
    const float h0 = 0.5f * Lerp(start_width, end_width, t0);
    const Color c0 = LerpColor(start_color, end_color, t0);
    const int a = AddVertex(pts[i - 1] + n * h0, c0);
    const int b = AddVertex(pts[i - 1] - n * h0, c0);
    const int d = AddVertex(pts[i] - n * half, c);
    const int e = AddVertex(pts[i] + n * half, c);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
  }
}

void TriangleBatch::Flush(RenderBackend& backend, TextureId texture) {
  if (!indices_.empty()) backend.DrawTriangles(texture, vertices_, indices_);
  Clear();
}

}  // namespace engine
