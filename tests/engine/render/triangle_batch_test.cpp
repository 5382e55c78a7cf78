#include "engine/render/triangle_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/in_triangle.h"

namespace engine {
namespace {

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return testing::InTriangle(p, a, b, c, 1e-4f);
}

bool Covered(const TriangleBatch& batch, Vec2 p) {
  const auto v = batch.vertices();
  const auto i = batch.indices();
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    if (InTriangle(p, v[static_cast<std::size_t>(i[t])].position,
                   v[static_cast<std::size_t>(i[t + 1])].position,
                   v[static_cast<std::size_t>(i[t + 2])].position)) {
      return true;
    }
  }
  return false;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return Distance(p, a + ab * t);
}

float DistanceToLine(Vec2 p, const std::vector<Vec2>& pts, bool closed) {
  float d = Distance(p, pts.front());
  for (std::size_t i = 1; i < pts.size(); ++i)
    d = std::min(d, DistanceToSegment(p, pts[i - 1], pts[i]));
  if (closed) d = std::min(d, DistanceToSegment(p, pts.back(), pts.front()));
  return d;
}

std::vector<Vec2> Arc(Vec2 center, float radius, float from_deg, float to_deg, int points) {
  std::vector<Vec2> out;
  for (int k = 0; k < points; ++k) {
    const float a =
        (from_deg + (to_deg - from_deg) * static_cast<float>(k) / static_cast<float>(points - 1)) *
        kDegToRad;
    out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

// A thick line paints every point within half its width of the polyline and nothing further,
// whatever its turns: sampled on a fine grid against the true distance (round shapes may fall
// short of the true circle by the sag of their polygon, quads' corners reach a hair beyond).
TEST(TriangleBatchPolyline, CoversExactlyWhatLiesWithinHalfItsWidth) {
  struct Case {
    std::string name;
    std::vector<Vec2> points;
    float width;
    bool closed;
  };
  std::vector<Vec2> zigzag;  // segments shorter than the width, turning hard both ways
  zigzag.reserve(12);
  for (int k = 0; k < 12; ++k) {
    zigzag.push_back({100.f + 3.f * static_cast<float>(k), k % 2 == 0 ? 100.f : 104.f});
  }
  const Case cases[] = {
      {"drawn curve", Arc({120.f, 120.f}, 40.f, 200.f, -60.f, 60), 12.f, false},
      {"short zigzag", zigzag, 10.f, false},
      {"hairpin", {{100.f, 100.f}, {160.f, 100.f}, {100.f, 103.f}}, 8.f, false},
      {"repeated points",
       {{100.f, 100.f}, {100.f, 100.f}, {140.f, 120.f}, {140.f, 120.f}},
       9.f,
       false},
      {"closed ring", Arc({130.f, 130.f}, 25.f, 0.f, 330.f, 12), 6.f, true},
      {"dot", {{120.f, 120.f}}, 14.f, false},
  };
  for (const Case& c : cases) {
    TriangleBatch batch;
    batch.AddPolyline(c.points, c.width, {0.f, 0.f, 0.f, 1.f}, c.closed);
    const float half = 0.5f * c.width;
    const float sag = half * (1.f - std::cos(std::numbers::pi_v<float> / 8.f)) + 0.02f;
    const float beyond = 0.125f / half + 0.02f;  // quads reach half a pixel into the next
    int wrong = 0;
    for (float y = 60.f; y < 200.f; y += 0.37f) {
      for (float x = 60.f; x < 200.f; x += 0.37f) {
        const float d = DistanceToLine({x, y}, c.points, c.closed);
        if (d < half - sag || d > half + beyond) wrong += Covered(batch, {x, y}) != (d < half);
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(TriangleBatchPolyline, ADenseLineCostsAFewTrianglesAPoint) {
  // A drawn stroke: a point every few pixels, gently curving, 12 px wide.
  const std::vector<Vec2> stroke = Arc({270.f, 600.f}, 200.f, 200.f, 340.f, 150);
  TriangleBatch batch;
  batch.AddPolyline(stroke, 12.f, {0.f, 0.f, 0.f, 1.f});
  const std::size_t triangles = batch.indices().size() / 3;
  EXPECT_LT(triangles, 4 * stroke.size());  // a disc at every point took ~15
}

}  // namespace
}  // namespace engine
