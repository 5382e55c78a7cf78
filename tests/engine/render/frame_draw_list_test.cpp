#include "engine/render/frame_draw_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Color kOpaque{0.2f, 0.4f, 0.6f, 1.f};
constexpr TextureId kOpaqueTexture = 1;
constexpr TextureId kSeeThroughTexture = 2;

struct Quad {
  std::array<RenderVertex, 4> vertices;
  std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
};

// Corners clockwise from the top left, uv over the whole texture.
Quad RectQuad(float x0, float y0, float x1, float y1, Color color = kOpaque) {
  return {{{{{x0, y0}, color, {0, 0}},
            {{x1, y0}, color, {1, 0}},
            {{x1, y1}, color, {1, 1}},
            {{x0, y1}, color, {0, 1}}}}};
}

class FrameDrawListTest : public ::testing::Test {
 protected:
  FrameDrawListTest() {
    const std::vector<std::uint8_t> opaque(16, 255);
    std::vector<std::uint8_t> see_through(16, 255);
    see_through[7] = 128;
    list_.AddTexture(kOpaqueTexture, 2, 2, opaque);
    list_.AddTexture(kSeeThroughTexture, 2, 2, see_through);
    list_.Begin();
  }
  void Add(const Quad& q, TextureId texture = 0) { list_.Add(texture, q.vertices, q.indices); }
  // Red channel of each visible draw's first vertex: which draws went out.
  std::vector<float> VisibleReds() {
    std::vector<float> out;
    for (const auto& d : list_.Finish()) out.push_back(d.vertices.front().color.r);
    return out;
  }

  FrameDrawList list_;
};

Color Red(float r) {
  return {r, 0.f, 0.f, 1.f};
}

TEST_F(FrameDrawListTest, OpaqueRectangleHidesOnlyWhatLiesWhollyUnderIt) {
  Add(RectQuad(0, 0, 540, 960, Red(0.1f)));                  // the camera background: hidden
  Add(RectQuad(10, 10, 20, 20, Red(0.2f)), 7);               // a sprite under the backdrop: hidden
  Add(RectQuad(500, 900, 560, 980, Red(0.3f)));              // sticks out past the backdrop: kept
  Add(RectQuad(0, 0, 540, 960, Red(0.4f)), kOpaqueTexture);  // the backdrop
  Add(RectQuad(10, 10, 20, 20, Red(0.5f)), 7);               // drawn over it: kept
  Add(RectQuad(0, 0, 540, 100, {0.6f, 0.f, 0.f, 0.f}), 8);   // wholly transparent: nothing
  EXPECT_EQ(VisibleReds(), (std::vector<float>{0.3f, 0.4f, 0.5f}));
  EXPECT_EQ(list_.droppedCount(), 3u);
  EXPECT_TRUE(list_.Covers({0, 0, 540, 960}));  // the clear can go too
  EXPECT_FALSE(list_.Covers({0, 0, 540, 961}));
}

// What would let the earlier draw show through somewhere, so it must stay.
TEST_F(FrameDrawListTest, CoversThatLetAnythingThroughHideNothing) {
  struct Case {
    std::string name;
    Quad cover;
    TextureId texture;
  };
  Quad same_half_twice = RectQuad(0, 0, 100, 100);
  same_half_twice.indices = {0, 1, 2, 0, 1, 2};
  Quad beside_diagonal = RectQuad(0, 0, 100, 100);
  beside_diagonal.indices = {0, 1, 2, 1, 2, 3};
  Quad rotated = RectQuad(0, 0, 100, 100);
  rotated.vertices[0].position = {50, -20};
  Quad wrapped_uv = RectQuad(0, 0, 100, 100);
  wrapped_uv.vertices[2].uv = {2, 2};
  const Case cases[] = {
      {"translucent colour", RectQuad(0, 0, 100, 100, {1, 1, 1, 0.99f}), 0},
      {"see-through texture", RectQuad(0, 0, 100, 100), kSeeThroughTexture},
      {"unknown texture", RectQuad(0, 0, 100, 100), 9},
      {"one half drawn twice", same_half_twice, 0},
      {"triangles not on a diagonal", beside_diagonal, 0},
      {"not a rectangle", rotated, 0},
      {"uv past the texture", wrapped_uv, kOpaqueTexture},
      {"does not reach over it", RectQuad(0, 0, 100, 39.5f), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_.Begin();
    Add(RectQuad(20, 20, 60, 40, Red(0.1f)), 7);
    Add(c.cover, c.texture);
    EXPECT_EQ(list_.Finish().size(), 2u);
    EXPECT_EQ(list_.droppedCount(), 0u);
  }
}

TEST_F(FrameDrawListTest, ClipLimitsWhatACoverHidesAndWhatADrawReaches) {
  list_.SetClip({0, 0}, {100, 100});
  Add(RectQuad(0, 0, 540, 960, Red(0.1f)));  // reaches only the clip: hidden by the cover
  Add(RectQuad(0, 0, 540, 960, Red(0.2f)));  // the cover, clipped to 100 x 100
  list_.SetClip({}, {});
  Add(RectQuad(150, 150, 160, 160, Red(0.3f)), 7);        // outside the clipped cover: kept
  Add(RectQuad(0, 0, 540, 960, {0.4f, 0.f, 0.f, 0.5f}));  // translucent: hides nothing
  list_.SetClip({200, 200}, {300, 300});
  Add(RectQuad(0, 0, 10, 10, Red(0.5f)));  // outside its own clip: draws nothing
  EXPECT_EQ(VisibleReds(), (std::vector<float>{0.2f, 0.3f, 0.4f}));
}

TEST_F(FrameDrawListTest, RunsOfOneTextureUnderOneClipGoOutAsOneDraw) {
  Add(RectQuad(0, 0, 10, 10, Red(0.1f)), 5);
  Add(RectQuad(20, 0, 30, 10, Red(0.2f)), 5);
  Add(RectQuad(40, 0, 50, 10, Red(0.3f)), 6);
  list_.SetClip({0, 0}, {100, 100});
  Add(RectQuad(60, 0, 70, 10, Red(0.4f)), 6);
  const auto& visible = list_.Finish();
  ASSERT_EQ(visible.size(), 3u);
  EXPECT_EQ(visible[0].vertices.size(), 8u);
  EXPECT_EQ(visible[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(visible[0].vertices[4].color.r, 0.2f);
  EXPECT_FALSE(visible[1].clipped);
  EXPECT_TRUE(visible[2].clipped);
}

TEST_F(FrameDrawListTest, DrawsSayWhetherBlendingWouldChangeAnything) {
  Add(RectQuad(0, 0, 10, 10, Red(0.1f)), kOpaqueTexture);
  Add(RectQuad(20, 0, 30, 10, {0.2f, 0.f, 0.f, 0.5f}), kOpaqueTexture);  // faded
  Add(RectQuad(40, 0, 50, 10, Red(0.3f)), kSeeThroughTexture);
  Add(RectQuad(60, 0, 70, 10, Red(0.4f)));  // flat colour
  std::vector<bool> opaque;
  for (const auto& d : list_.Finish()) opaque.push_back(d.opaque);
  EXPECT_EQ(opaque, (std::vector<bool>{true, false, false, true}));
}

// Frames of 540 x 960 that build on each other: a backdrop, a sprite that may move, a HUD icon.
class FrameDamageTest : public FrameDrawListTest {
 protected:
  using Rect = FrameDrawList::Rect;
  static constexpr Rect kBounds{0, 0, 540, 960};
  static constexpr Color kClear{0.f, 0.f, 0.f, 1.f};

  const FrameDrawList::Damage& Frame(float sprite_x, Color clear = kClear) {
    list_.Begin(kBounds, clear);
    Add(RectQuad(0, 0, 540, 960), kOpaqueTexture);
    Add(RectQuad(sprite_x, 100.5f, sprite_x + 40, 140.5f), kSeeThroughTexture);
    Add(RectQuad(10, 10, 50, 50), 9);
    list_.Finish();
    return list_.damage();
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
           inner.y1 <= outer.y1;
  }
  static bool Covered(const Rect& r, const std::vector<Rect>& by) {
    for (const Rect& b : by) {
      if (Inside(r, b)) return true;
    }
    return false;
  }
};

TEST_F(FrameDamageTest, OnlyWhereADrawMovedIsDamagedOldPlaceAndNew) {
  EXPECT_TRUE(Frame(100).whole);  // nothing to build on
  const auto& still = Frame(100);
  EXPECT_FALSE(still.whole);
  EXPECT_TRUE(still.rects.empty());
  const auto& moved = Frame(300);
  EXPECT_FALSE(moved.whole);
  EXPECT_TRUE(Covered({100, 100, 140, 141}, moved.rects));  // where it was, to whole pixels
  EXPECT_TRUE(Covered({300, 100, 340, 141}, moved.rects));  // where it is
  float area = 0.f;
  for (std::size_t i = 0; i < moved.rects.size(); ++i) {
    const Rect& r = moved.rects[i];
    area += (r.x1 - r.x0) * (r.y1 - r.y0);
    for (std::size_t j = i + 1; j < moved.rects.size(); ++j) {
      EXPECT_FALSE(FrameDrawList::Overlap(r, moved.rects[j]));
    }
  }
  EXPECT_LT(area, 540.f * 960.f / 10.f);  // not one rectangle over both and all between
}

TEST_F(FrameDamageTest, AFrameThatCannotBuildOnTheLastIsRepaintedWhole) {
  Frame(100);
  EXPECT_TRUE(Frame(100, {0.5f, 0.f, 0.f, 1.f}).whole);  // another clear colour
  Frame(100);
  list_.ForgetPrevious();  // the backend's picture was lost
  EXPECT_TRUE(Frame(100).whole);
  list_.Begin();  // a frame of no known size
  list_.Finish();
  EXPECT_TRUE(list_.damage().whole);
  EXPECT_TRUE(Frame(100).whole);
  // Changes over most of the frame: one pass over everything.
  list_.Begin(kBounds, kClear);
  Add(RectQuad(0, 0, 540, 960, Red(0.9f)), kOpaqueTexture);
  list_.Finish();
  EXPECT_TRUE(list_.damage().whole);
}

TEST_F(FrameDamageTest, ADrawGoneOrAddedDamagesWhereItReaches) {
  Frame(100);
  list_.Begin(kBounds, kClear);
  Add(RectQuad(0, 0, 540, 960), kOpaqueTexture);
  Add(RectQuad(10, 10, 50, 50), 9);      // the sprite is gone
  Add(RectQuad(400, 800, 420, 820), 9);  // a new icon
  list_.Finish();
  EXPECT_FALSE(list_.damage().whole);
  EXPECT_TRUE(Covered({100, 100, 140, 141}, list_.damage().rects));
  EXPECT_TRUE(Covered({400, 800, 420, 820}, list_.damage().rects));
  EXPECT_FALSE(Covered({10, 10, 50, 50}, list_.damage().rects));
}

// Icons gone: a row of ten a few pixels apart is repainted as one rectangle around them all,
// three far from it and from each other (listed among the row's) each on its own.
TEST_F(FrameDamageTest, DamageCloseTogetherIsPaintedAsOneRectangleDamageFarApartIsNot) {
  const Rect far[3] = {{500, 20, 510, 30}, {20, 900, 30, 910}, {480, 880, 490, 890}};
  const auto frame = [&](bool with_icons) {
    list_.Begin(kBounds, kClear);
    Add(RectQuad(0, 0, 540, 960), kOpaqueTexture);
    for (int k = 0; with_icons && k < 13; ++k) {
      const float x = 100.f + 14.f * static_cast<float>(k);
      const Rect r = k % 4 == 3 ? far[k / 4] : Rect{x, 300, x + 10, 310};
      Add(RectQuad(r.x0, r.y0, r.x1, r.y1, Red(0.05f * static_cast<float>(k))), 9);
    }
    list_.Finish();
    return list_.damage();
  };
  frame(true);
  frame(true);
  const auto& gone = frame(false);
  ASSERT_FALSE(gone.whole);
  EXPECT_TRUE(Covered({100, 300, 100 + 14 * 12 + 10, 310}, gone.rects));
  for (const Rect& f : far) EXPECT_TRUE(Covered(f, gone.rects));
  for (const Rect& r : gone.rects) {
    EXPECT_LT((r.x1 - r.x0) * (r.y1 - r.y0), 200.f * 20.f);
  }
}

// Confetti: flat quads in one draw, `moved` of them somewhere else this frame.
class FlatDrawDamageTest : public FrameDamageTest {
 protected:
  const FrameDrawList::Damage& Pieces(float moved_x, Color dim = {0.f, 0.f, 0.f, 0.5f},
                                      float dim_grow = 0.f) {
    list_.Begin(kBounds, kClear);
    Add(RectQuad(0, 0, 540, 960), kOpaqueTexture);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (int k = 0; k < 12; ++k) {
      const float x = k == 5 ? moved_x : 20.f + 40.f * static_cast<float>(k);
      const float y = 30.f + 70.f * static_cast<float>(k);
      const Quad q = RectQuad(x, y, x + 6.f, y + 4.f, Red(0.1f * static_cast<float>(k)));
      const auto base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), q.vertices.begin(), q.vertices.end());
      for (int i : q.indices) indices.push_back(base + i);
    }
    list_.Add(0, vertices, indices);
    Add(RectQuad(-dim_grow, -dim_grow, 540 + dim_grow, 960 + dim_grow, dim));
    list_.Finish();
    return list_.damage();
  }
  static float Area(const std::vector<Rect>& rects) {
    float area = 0.f;
    for (const Rect& r : rects) area += (r.x1 - r.x0) * (r.y1 - r.y0);
    return area;
  }
};

TEST_F(FlatDrawDamageTest, APieceMovedDamagesItsOldAndNewPlaceNotTheWholeDraw) {
  Pieces(220.f);
  const auto& moved = Pieces(400.f);
  ASSERT_FALSE(moved.whole);
  EXPECT_TRUE(Covered({220, 380, 226, 384}, moved.rects));
  EXPECT_TRUE(Covered({400, 380, 406, 384}, moved.rects));
  EXPECT_LT(Area(moved.rects), 540.f * 960.f / 20.f);
  for (std::size_t i = 0; i < moved.rects.size(); ++i) {
    for (std::size_t j = i + 1; j < moved.rects.size(); ++j) {
      EXPECT_FALSE(FrameDrawList::Overlap(moved.rects[i], moved.rects[j]));
    }
  }
}

TEST_F(FlatDrawDamageTest, ADimOverTheWholeFrameDamagesOnlyWhenItsColourChanges) {
  Pieces(220.f);
  const auto& grown = Pieces(220.f, {0.f, 0.f, 0.f, 0.5f}, 30.f);  // the panel scales in
  EXPECT_FALSE(grown.whole);
  EXPECT_TRUE(grown.rects.empty());
  EXPECT_TRUE(Pieces(220.f, {0.f, 0.f, 0.f, 0.6f}, 30.f).whole);  // fading in
}

// A panel picture with a soft edge two texels wide, drawn large over a backdrop; what lies under
// its opaque inside is never seen.
class PanelCoverTest : public FlatDrawDamageTest {
 protected:
  static constexpr TextureId kPanel = 3;
  static constexpr Rect kPanelAt{40, 200, 500, 700};  // 23 x 25 pixels a texel
  PanelCoverTest() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool edge = x < 2 || y < 2 || x >= 18 || y >= 18;
        rgba.insert(rgba.end(), {240, 230, 200, static_cast<std::uint8_t>(edge ? 100 : 255)});
      }
    }
    list_.AddTexture(kPanel, 20, 20, rgba);
  }
  // Backdrop, confetti (piece 5 at `moved`), the panel, a label on it.
  const FrameDrawList::Damage& PanelFrame(Vec2 moved, Quad panel = RectQuad(40, 200, 500, 700)) {
    list_.Begin(kBounds, kClear);
    Add(RectQuad(0, 0, 540, 960), kOpaqueTexture);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (int k = 0; k < 12; ++k) {
      const Vec2 at =
          k == 5 ? moved
                 : Vec2{20.f + 40.f * static_cast<float>(k), 30.f + 70.f * static_cast<float>(k)};
      const Quad q =
          RectQuad(at.x, at.y, at.x + 6.f, at.y + 4.f, Red(0.1f * static_cast<float>(k)));
      const auto base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), q.vertices.begin(), q.vertices.end());
      for (int i : q.indices) indices.push_back(base + i);
    }
    list_.Add(0, vertices, indices);
    Add(panel, kPanel);
    Add(RectQuad(200, 400, 300, 430), 9);
    list_.Finish();
    return list_.damage();
  }
};

TEST_F(PanelCoverTest, WhatMovesUnderThePanelsInsideDamagesNothingWhatMovesAtItsEdgeDoes) {
  PanelFrame({220, 380});
  EXPECT_TRUE(PanelFrame({220, 380}).rects.empty());
  EXPECT_TRUE(PanelFrame({300, 500}).rects.empty());  // moved from inside to inside
  const auto& at_edge = PanelFrame({42, 205});
  ASSERT_FALSE(at_edge.whole);
  EXPECT_TRUE(Covered({42, 205, 48, 209}, at_edge.rects));
  EXPECT_FALSE(Covered({300, 500, 306, 504}, at_edge.rects));
  const auto& outside = PanelFrame({20, 900});
  EXPECT_TRUE(Covered({42, 205, 48, 209}, outside.rects));
  EXPECT_TRUE(Covered({20, 900, 26, 904}, outside.rects));
  EXPECT_LT(Area(outside.rects), 1000.f);
}

TEST_F(PanelCoverTest, PassesInsideThePanelStartAtItAndAWholeRepaintIsSplitThere) {
  const auto& first = PanelFrame({220, 380});  // nothing to build on: all of it is painted
  ASSERT_FALSE(first.whole);
  EXPECT_FLOAT_EQ(Area(first.rects), 540.f * 960.f);
  for (std::size_t i = 0; i < first.rects.size(); ++i) {
    for (std::size_t j = i + 1; j < first.rects.size(); ++j) {
      EXPECT_FALSE(FrameDrawList::Overlap(first.rects[i], first.rects[j]));
    }
  }
  std::size_t from_panel = 0;  // the draws: backdrop, confetti, panel, label
  for (const Rect& r : first.rects) {
    const std::size_t start = list_.FirstDrawFor(r);
    EXPECT_TRUE(start == 0 || start == 2);
    if (start == 2) {
      EXPECT_TRUE(Inside(r, kPanelAt));
      from_panel += 1;
    }
  }
  EXPECT_EQ(from_panel, 1u);
  EXPECT_EQ(list_.FirstDrawFor({150, 350, 170, 370}), 2u);
  EXPECT_EQ(list_.FirstDrawFor({41, 300, 120, 320}), 0u);  // reaches the soft edge
}

TEST_F(PanelCoverTest, APanelShowingPartOfItsPictureCoversOnlyWithinItself) {
  // The left tenth of the picture, edge and two texels of inside, over the left of the frame.
  Quad strip = RectQuad(0, 200, 100, 700);
  for (RenderVertex& v : strip.vertices) v.uv.x *= 0.2f;
  PanelFrame({220, 380}, strip);
  const auto& moved = PanelFrame({300, 500}, strip);
  EXPECT_TRUE(Covered({220, 380, 226, 384}, moved.rects));
  EXPECT_TRUE(Covered({300, 500, 306, 504}, moved.rects));
  // The right half of it, drawn wide: its cover lies within it.
  Quad half = RectQuad(40, 200, 500, 700);
  for (RenderVertex& v : half.vertices) v.uv.x = 0.5f + 0.5f * v.uv.x;
  PanelFrame({60, 380}, half);
  const auto& beside = PanelFrame({60, 500}, half);
  EXPECT_TRUE(Covered({60, 500, 66, 504}, beside.rects));  // under the quad's left end
  EXPECT_EQ(list_.FirstDrawFor({50, 350, 70, 370}), 0u);
  EXPECT_FALSE(PanelFrame({250, 450}, half).rects.empty());  // from beside it to inside
  EXPECT_TRUE(PanelFrame({260, 460}, half).rects.empty());   // inside: hidden
}

TEST_F(PanelCoverTest, AFadedTurnedOrWrappedPanelCoversNothing) {
  Quad faded = RectQuad(40, 200, 500, 700, {1, 1, 1, 0.99f});
  Quad turned = RectQuad(40, 200, 500, 700);
  turned.vertices[1].position = {500, 210};
  Quad wrapped = RectQuad(40, 200, 500, 700);
  wrapped.vertices[2].uv = {1.5f, 1};
  for (const Quad& panel : {faded, turned, wrapped}) {
    PanelFrame({220, 380}, panel);
    const auto& moved = PanelFrame({300, 500}, panel);
    EXPECT_TRUE(Covered({300, 500, 306, 504}, moved.rects));
    EXPECT_EQ(list_.FirstDrawFor({150, 350, 170, 370}), 0u);
  }
}

TEST_F(FrameDrawListTest, DrawsWithIndicesOutsideTheirVerticesAreRefused) {
  Quad bad = RectQuad(0, 0, 10, 10);
  bad.indices[5] = 4;
  Add(bad);
  bad.indices[5] = -1;
  Add(bad);
  EXPECT_TRUE(list_.Finish().empty());
}

}  // namespace
}  // namespace engine
