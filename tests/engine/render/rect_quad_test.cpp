/*
 * Checks when RectQuadOf reads four vertices and six indices as a single textured rectangle, and
 * when it gives nothing back. The first test varies the diagonal, the winding and the direction of
 * u, which are all accepted. The second breaks one condition at a time, starting from the same
 * valid rectangle.
 */
#include "engine/render/rect_quad.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

// Goes round the rectangle from (x0, y0) by way of (x1, y0), so corners 0 and 2 are opposite, as
// are 1 and 3. Passing u0 greater than u1 mirrors the texture without moving a corner.
std::vector<RenderVertex> Corners(float x0, float y0, float x1, float y1, float u0 = 0.f,
                                  float u1 = 1.f) {
  return {{{x0, y0}, kWhite, {u0, 0.f}},
          {{x1, y0}, kWhite, {u1, 0.f}},
          {{x1, y1}, kWhite, {u1, 1.f}},
          {{x0, y1}, kWhite, {u0, 1.f}}};
}

TEST(RectQuad, TwoTrianglesOverAnUprightRectangleReadAsOne) {
  const std::array<int, 6> diagonal{0, 1, 2, 0, 2, 3};
  const auto q = RectQuadOf(Corners(10, 20, 50, 40), diagonal);
  ASSERT_TRUE(q);
  EXPECT_EQ((std::array<float, 4>{q->x0, q->y0, q->x1, q->y1}),
            (std::array<float, 4>{10, 20, 50, 40}));
  EXPECT_EQ((std::array<float, 4>{q->u0, q->u1, q->v0, q->v1}), (std::array<float, 4>{0, 1, 0, 1}));
  // The other diagonal, either winding.
  EXPECT_TRUE(RectQuadOf(Corners(10, 20, 50, 40), std::array<int, 6>{0, 1, 3, 1, 2, 3}));
  // These two triangles share the 0-2 edge again, but are wound the other way.
  EXPECT_TRUE(RectQuadOf(Corners(10, 20, 50, 40), std::array<int, 6>{2, 1, 0, 3, 2, 0}));
  // Mirrored: u runs right to left.
  const auto mirrored = RectQuadOf(Corners(10, 20, 50, 40, 1.f, 0.f), diagonal);
  ASSERT_TRUE(mirrored);
  EXPECT_GT(mirrored->u0, mirrored->u1);
}

TEST(RectQuad, AnythingElseIsLeftToTriangles) {
  const std::array<int, 6> diagonal{0, 1, 2, 0, 2, 3};
  std::vector<RenderVertex> turned = Corners(10, 20, 50, 40);
  turned[1].position.y = 21;  // a corner off the rectangle
  std::vector<RenderVertex> shaded = Corners(10, 20, 50, 40);
  shaded[2].color = {1.f, 0.f, 0.f, 1.f};
  std::vector<RenderVertex> skewed_uv = Corners(10, 20, 50, 40);
  skewed_uv[2].uv.x = 0.5f;  // one side's u differs from top to bottom
  // Both x values are 10, so the rectangle has no width.
  std::vector<RenderVertex> flat = Corners(10, 20, 10, 40);
  // The last two cases use valid corners with wrong indices. 0,1,2 given twice never touches
  // corner 3. 0,1,2 with 1,2,3 shares a side, not a diagonal, so the halves overlap on the right
  // and leave a gap on the left.
  const struct {
    const char* what;
    std::vector<RenderVertex> vertices;
    std::array<int, 6> indices;
  } cases[] = {
      {"turned", turned, diagonal},
      {"shaded", shaded, diagonal},
      {"skewed uv", skewed_uv, diagonal},
      {"no area", flat, diagonal},
      {"one half twice", Corners(10, 20, 50, 40), {0, 1, 2, 0, 1, 2}},
      {"halves overlapping", Corners(10, 20, 50, 40), {0, 1, 2, 1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_FALSE(RectQuadOf(c.vertices, c.indices)) << c.what;
}

}  // namespace
}  // namespace engine
