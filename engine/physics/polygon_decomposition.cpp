/*
 * Geometry helpers that turn an arbitrary outline into small convex pieces. DecomposeConvex cleans
 * the outline, makes it counter-clockwise and returns it whole if it is already convex and small
 * enough; otherwise Triangulate cuts it into triangles and TryMerge joins neighbours again.
 * ConvexHull is independent of that path. The orientation tests rest on Cross, so they hold only
 * for counter-clockwise input.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b; positive when b lies to the left of the line from o
// to a. For (0,0), (1,0), (0,1) it is 1*1 - 0*0 = 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner touching
// the triangle's edge also blocks an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// The small negative tolerance lets straight corners and rounding noise pass as convex.
bool IsConvex(const std::vector<Vec2>& poly) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

// Ear clipping on a counter-clockwise simple polygon.
bool Triangulate(std::vector<Vec2> poly, std::vector<std::vector<Vec2>>& triangles) {
  // Each pass removes one corner or returns, so the loop ends well within this bound.
  std::size_t guard = poly.size() * poly.size() + 8;
  while (poly.size() > 3) {
    if (guard-- == 0) return false;
    const std::size_t n = poly.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = poly[(i + n - 1) % n];
      const Vec2 b = poly[i];
      const Vec2 c = poly[(i + 1) % n];
      const float turn = Cross(a, b, c);
      if (turn < 0.f) continue;  // reflex corner
      if (turn == 0.f) {         // collinear: drop the middle point
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      bool contains = false;
      for (std::size_t j = 0; j < n && !contains; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        const Vec2 p = poly[j];
        // A different corner at the same position would pass the inclusive test and block the ear.
        if (p == a || p == b || p == c) continue;
        contains = InTriangle(p, a, b, c);
      }
      if (contains) continue;
      triangles.push_back({a, b, c});
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A full round without an ear means the outline is not simple; the caller drops the triangles
    // gathered so far.
    if (!clipped) return false;
  }
  if (poly.size() == 3 && Cross(poly[0], poly[1], poly[2]) > 0.f) triangles.push_back(poly);
  return true;
}

// Joins two convex pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<Vec2>& a, const std::vector<Vec2>& b, int max_vertices,
              std::vector<Vec2>& merged) {
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  // The two shared corners count once: two triangles give 3 + 3 - 2 = 4.
  if (static_cast<int>(na + nb) - 2 > max_vertices) return false;
  for (std::size_t i = 0; i < na; ++i) {
    const Vec2 a0 = a[i];
    const Vec2 a1 = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
      if (!(b[j] == a1 && b[(j + 1) % nb] == a0)) continue;
      merged.clear();
      // a from a1 around to a0, then b's corners between a0 and a1.
      for (std::size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
      // Starts at 2 because b[j] and b[j + 1] are a1 and a0, which are already in the list.
      for (std::size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      return IsConvex(merged);
    }
  }
  return false;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& polygon) {
  float area = 0.f;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = polygon[i];
    const Vec2 q = polygon[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  return area;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld_distance) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> unique;
  for (Vec2 p : points) {
    bool near = false;
    for (Vec2 q : unique) near = near || Distance(p, q) < weld_distance;
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return unique;
  // Andrew's monotone chain.
  std::vector<Vec2> hull(unique.size() * 2);
  // Builds the lower chain from left to right; popping on <= 0 also removes collinear points.
  std::size_t k = 0;
  for (Vec2 p : unique) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
    hull[k++] = p;
  }
  // Builds the upper chain from right to left. The limit t keeps the finished lower chain from
  // being popped.
  for (std::size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    const Vec2 p = unique[i];
    while (k >= t && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
    hull[k++] = p;
  }
  // The upper chain ends on the starting point, so the last entry is a repeat.
  hull.resize(k - 1);
  return hull;
}

bool DecomposeConvex(const std::vector<Vec2>& outline, int max_vertices,
                     std::vector<std::vector<Vec2>>& out) {
  out.clear();
  std::vector<Vec2> poly;
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (poly.empty() || !(poly.back() == p)) poly.push_back(p);
  }
  while (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
  if (poly.size() < 3) return false;
  const float area = SignedArea2(poly);
  if (std::fabs(area) < 1e-9f) return false;
  if (area < 0.f) std::reverse(poly.begin(), poly.end());

  if (IsConvex(poly) && static_cast<int>(poly.size()) <= max_vertices) {
    out.push_back(std::move(poly));
    return true;
  }
  std::vector<std::vector<Vec2>> pieces;
  if (!Triangulate(poly, pieces)) return false;
  // Greedy merging keeps the piece count (and ghost edges inside the outline) low.
  std::vector<Vec2> merged;
  bool changed = true;
  while (changed) {
    changed = false;
    // A merge ends both loops and starts over, since indices have shifted and the larger piece may
    // now fit an earlier one.
    for (std::size_t i = 0; i < pieces.size() && !changed; ++i) {
      for (std::size_t j = i + 1; j < pieces.size() && !changed; ++j) {
        if (TryMerge(pieces[i], pieces[j], max_vertices, merged)) {
          pieces[i] = merged;
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
        }
      }
    }
  }
  out = std::move(pieces);
  return true;
}

}  // namespace engine
