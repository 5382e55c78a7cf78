/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle in canvas
 * pixels, and how that rectangle reacts to moves, resizing and scale. The fixture builds one
 * panel, and the tests hang children from it or change the panel itself. Expected rectangles are
 * worked out from the panel's edges, x 100 to 500 and y 100 to 300, with y growing downwards.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchor_min;
  Vec2 anchor_max;
  Vec2 pivot;
  Vec2 size_delta;
  Vec2 anchored;
  UiRect expected;  // canvas pixels
};

class RectTransformTest : public UiTest {
 protected:
  RectTransformTest() {
    // A 400x200 panel whose top-left corner is at canvas (100,100).
    panel_ = Box(Canvas(), "Panel", {300.f, 200.f}, {400.f, 200.f})->GetComponent<RectTransform>();
  }
  // Adds another child on each call, so the rows of a table test do not inherit settings from one
  // another.
  RectTransform* Child() {
    return CreateUiObject(engine_, "Child", &panel_->gameObject())->GetComponent<RectTransform>();
  }
  RectTransform* panel_;
};

void ExpectRect(const UiRect& actual, const UiRect& expected, const char* name) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << name;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << name;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << name;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << name;
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRect) {
  // The pivot lands at the anchor point plus the anchored position. For "bottom-right" that is
  // (500 - 10, 300 - 20) = (490, 280), and with pivot (1, 1) the 100x50 box extends up and left to
  // (390, 230). Where anchors are apart, size delta is added to the span between them: "stretch
  // with margins" gives 400 - 20 = 380 by 200 - 40 = 160.
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {{250, 175}, {350, 225}}},
      {"top-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{110, 120}, {210, 170}}},
      {"bottom-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {{390, 230}, {490, 280}}},
      {"stretch with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-20, -40},
       {0, 0},
       {{110, 120}, {490, 280}}},
      {"horizontal stretch",
       {0, .5f},
       {1, .5f},
       {.5f, 0},
       {0, 30},
       {0, 5},
       {{100, 205}, {500, 235}}},
      {"pivot at the right edge",
       {.5f, .5f},
       {.5f, .5f},
       {1, .5f},
       {100, 50},
       {0, 0},
       {{200, 175}, {300, 225}}},
  };
  for (const LayoutCase& c : cases) {
    RectTransform* rt = Child();
    rt->SetAnchors(c.anchor_min, c.anchor_max);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size_delta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->CanvasBounds(), c.expected, c.name);
    // Reading the position back must return what was set, whatever the pivot and anchors are.
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f) << c.name;
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f) << c.name;
  }
}

TEST_F(RectTransformTest, TransformPositionIsThePivotInCanvasPixelsBothWays) {
  RectTransform* rt = Child();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({40, 60});
  // The panel corner (100, 100) plus (40, 60): the Transform holds a canvas position, not one
  // relative to the parent.
  EXPECT_EQ(rt->transform().position().xy(), (Vec2{140, 160}));

  // A move tween writes the Transform; the layout follows.
  rt->transform().SetPosition(Vec3{300, 200, 0});
  // The corner is subtracted again: 300 - 100 and 200 - 100.
  EXPECT_NEAR(rt->anchoredPosition().x, 200.f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 100.f, 1e-3f);
}

TEST_F(RectTransformTest, ResizingTheParentKeepsChildrenAnchored) {
  RectTransform* corner = Child();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({0, 0});

  // The panel now spans (0, 50) to (600, 350), so a child pinned to its bottom-right corner ends
  // at (600, 350) without being touched itself.
  panel_->SetSizeDelta({600.f, 300.f});  // grows about its centre (300,200)
  ExpectRect(corner->CanvasBounds(), {{580, 330}, {600, 350}}, "bottom-right child");
}

TEST_F(RectTransformTest, ScaleAppliesAboutThePivotAndZeroScaleTakesNoPoint) {
  panel_->transform().SetLocalScale({0.5f, 0.5f, 1.f});
  ExpectRect(panel_->CanvasBounds(), {{200, 150}, {400, 250}}, "half scale");
  // The first point is inside the shrunken rect. The second lies only in the unscaled one, so hit
  // testing has to take the scale into account.
  EXPECT_TRUE(panel_->ContainsCanvasPoint({210, 160}));
  EXPECT_FALSE(panel_->ContainsCanvasPoint({150, 120}));

  panel_->transform().SetLocalScale({0.f, 0.f, 1.f});
  // This is the pivot itself, the one point a fully collapsed rect still occupies, and even that
  // must not count as a hit.
  EXPECT_FALSE(panel_->ContainsCanvasPoint({300, 200}));
}

TEST_F(RectTransformTest, TheRootSpansTheReferenceCanvas) {
  const RectTransform& root = panel_->Root();
  EXPECT_TRUE(root.isRoot());
  ExpectRect(root.CanvasBounds(), {{0, 0}, {1080, 1920}}, "root");
}

}  // namespace
}  // namespace engine::testing
