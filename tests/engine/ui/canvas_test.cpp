/*
 * Checks how a canvas is scaled and placed on outputs of other shapes, and where UI drawing falls
 * within a rendered frame. The viewport test calls ComputeCanvasViewport directly, with no engine.
 * The overlay test runs one frame through a RenderSystem and reads the recorded draws back in
 * order.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

TEST(CanvasViewportTest, KeepsTheAspectAndCentresTheCanvas) {
  struct Case {
    Vec2 output;
    CanvasScaleMode mode;
    float scale;
    Vec2 offset;
  };
  // The numbers follow from a 1080x1920 reference. Fit takes the smaller ratio: 1080x1080 gives
  // 0.5625, a canvas 607.5 wide, and (1080 - 607.5) / 2 = 236.25 per side. The Match modes follow
  // one axis, so the offset goes negative when the other overflows: (1080 - 1920) / 2 = -420.
  const Case cases[] = {
      {{540, 960}, CanvasScaleMode::Fit, 0.5f, {0, 0}},
      {{1080, 1080}, CanvasScaleMode::Fit, 0.5625f, {236.25f, 0}},     // wide: side bars
      {{1080, 2400}, CanvasScaleMode::Fit, 1.f, {0, 240}},             // tall: top/bottom bars
      {{1080, 1080}, CanvasScaleMode::MatchWidth, 1.f, {0, -420}},     // cut top and bottom
      {{1080, 2400}, CanvasScaleMode::MatchHeight, 1.25f, {-135, 0}},  // cut the sides
  };
  for (const Case& c : cases) {
    const CanvasViewport v = ComputeCanvasViewport(c.output, c.mode);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.output.x << "x" << c.output.y;
    EXPECT_NEAR(v.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(v.offset.y, c.offset.y, 1e-3f);
    const Vec2 back = v.ToCanvas(v.ToOutput({123, 456}));
    EXPECT_NEAR(back.x, 123.f, 1e-3f);
    EXPECT_NEAR(back.y, 456.f, 1e-3f);
  }
}

// The UI as the render system's overlay: after the world, canvases by sorting order.
class CanvasOverlayTest : public UiTest {
 protected:
  CanvasOverlayTest() {
    auto backend = std::make_unique<NullRenderBackend>(Vec2{540.f, 960.f});
    // Taken before the move, since the render system owns the backend afterwards.
    backend_ = backend.get();
    engine_.AddService(std::make_unique<RenderSystem>(std::move(backend)));
  }
  NullRenderBackend* backend_;
};

TEST_F(CanvasOverlayTest, CanvasesDrawAfterTheWorldLowestOrderFirst) {
  // The higher order is created first, so drawing in creation order would fail the test.
  Image* front = ImageBox(Canvas("Front", 10), "Front", {100, 100}, {10, 10});
  front->set_color({1.f, 0.f, 0.f, 1.f});
  Image* back = ImageBox(Canvas("Back", 1), "Back", {100, 100}, {10, 10});
  back->set_color({0.f, 0.f, 1.f, 1.f});
  Frame();

  const auto& draws = backend_->draws();
  ASSERT_EQ(draws.size(), 3u);  // the world's background, then the two canvases
  EXPECT_EQ(draws[1].vertices[0].color, back->color());
  EXPECT_EQ(draws[2].vertices[0].color, front->color());
  EXPECT_NEAR(draws[2].vertices[0].position.x, 47.5f, 1e-3f);  // canvas 95 at half scale
}

}  // namespace
}  // namespace engine::testing
