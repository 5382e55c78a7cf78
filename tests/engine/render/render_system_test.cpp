/*
 * Tests what RenderSystem does in a frame: it draws the background, then the active renderers by
 * sorting order, then debug shapes or overlays, and presents the result and answers screenshot
 * requests. The fixture drives whole Engine frames and reads the outcome from a NullRenderBackend,
 * whose draw list starts afresh each frame. Draw 0 is the canvas background, so a frame with
 * nothing else to show still records one draw.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() {
    auto backend = std::make_unique<NullRenderBackend>();
    null_ = backend.get();
    // The engine owns the system, which owns the backend; render_ and null_ are plain views, valid
    // while engine_ lives.
    render_ = &engine_.AddService(std::make_unique<RenderSystem>(std::move(backend)));
  }
  void Frame() {
    clock_.Advance(1.0 / 60);
    engine_.Frame(1.0 / 60);
  }
  // The red value works as a name tag: it lets DrawnReds tell which sprite a recorded draw came
  // from.
  SpriteRenderer* AddSprite(const char* name, int order, float red) {
    auto* s = engine_.CreateObject(name)->AddComponent<SpriteRenderer>();
    s->SetSortingOrder(order);
    s->SetColor({red, 0.f, 0.f, 1.f});
    return s;
  }
  // Red channel of each sprite draw (the first draw is the canvas background).
  std::vector<float> DrawnReds() const {
    std::vector<float> out;
    // Starts at 1 to step over the background. Each sprite is taken to be one draw of one colour,
    // so its first vertex is enough.
    for (std::size_t i = 1; i < null_->draws().size(); ++i) {
      out.push_back(null_->draws()[i].vertices.front().color.r);
    }
    return out;
  }

  ManualClock clock_;
  Engine engine_{clock_};
  NullRenderBackend* null_ = nullptr;
  RenderSystem* render_ = nullptr;
};

TEST_F(RenderSystemTest, DrawsBySortingOrderThenCreationOrder) {
  AddSprite("a", 5, 0.1f);
  AddSprite("b", -1, 0.2f);
  AddSprite("c", 5, 0.3f);
  SpriteRenderer* d = AddSprite("d", 0, 0.4f);
  Frame();
  // By order this is b at -1, d at 0, then a and c, which share order 5 and so keep the order they
  // were created in.
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.2f, 0.4f, 0.1f, 0.3f}));

  // The order changes just before the sprite is switched off, so it must still hold when the
  // sprite returns: d is then drawn last, after the two at 5.
  d->SetSortingOrder(10);
  d->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.2f, 0.1f, 0.3f}));
  d->gameObject().SetActive(true);  // keeps its place among equals on re-enable
  Frame();
  EXPECT_EQ(DrawnReds(), (std::vector<float>{0.2f, 0.1f, 0.3f, 0.4f}));

  engine_.Destroy(&d->gameObject());
  Frame();
  Frame();
  EXPECT_EQ(DrawnReds().size(), 3u);
  // The system must drop a destroyed renderer from its own list as well, not merely stop drawing
  // it.
  EXPECT_EQ(render_->rendererCount(), 3u);
}

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldInOrder) {
  AddSprite("world", 100, 0.5f);
  std::vector<std::string> calls;
  // Builds an overlay that draws nothing and only notes its name and the draw calls so far. Every
  // overlay should therefore see 2: the background and the one world sprite.
  auto mark = [&](const char* name) {
    return [&calls, this, name](RenderBackend& backend, const Camera& cam) {
      // The world is already drawn (and the overlay sees the canvas mapping).
      calls.push_back(std::string(name) + ":" + std::to_string(null_->drawCallCount()));
      EXPECT_FLOAT_EQ(cam.CanvasToOutputScale(), 1.f);
      EXPECT_EQ(&backend, null_);
    };
  };
  // Added first but with the highest order, so it runs last. The two overlays at order 0 run in
  // the order they were added.
  render_->AddOverlay(mark("ad"), 10);
  const int ui = render_->AddOverlay(mark("ui"), 0);
  render_->AddOverlay(mark("ui2"), 0);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"ui:2", "ui2:2", "ad:2"}));
  calls.clear();
  // The id removes just this overlay; "ui2" has the same order and stays.
  render_->RemoveOverlay(ui);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"ui2:2", "ad:2"}));
  EXPECT_EQ(null_->frameCount(), 2);
}

TEST_F(RenderSystemTest, ScreenshotIsTakenAfterTheRequestedFrame) {
  // Frames count from 0, so a request for 2 is answered by the third Frame().
  render_->RequestScreenshot("shot.png", 2);
  Frame();
  Frame();
  EXPECT_TRUE(null_->screenshots().empty());
  EXPECT_TRUE(render_->screenshotPending());
  Frame();  // frame index 2
  EXPECT_EQ(null_->screenshots(), (std::vector<std::string>{"shot.png"}));
  EXPECT_FALSE(render_->screenshotPending());
  EXPECT_EQ(render_->lastScreenshotResult(), 1);
  Frame();
  // A request is used up once answered, so a later frame takes no second picture.
  EXPECT_EQ(null_->screenshots().size(), 1u);
}

// A backend that records nothing gets no geometry built for it, yet frames are still
// presented and screenshots still answered.
TEST_F(RenderSystemTest, BackendWithoutRecordingGetsFramesButNoGeometry) {
  // Set before the first frame, so that no draw is ever recorded.
  null_->set_keep_draws(false);
  AddSprite("world", 0, 0.5f);
  bool overlay_ran = false;
  render_->AddOverlay([&](RenderBackend&, const Camera&) { overlay_ran = true; }, 0);
  render_->RequestScreenshot("shot.png", 0);
  Frame();
  Frame();
  // Overlays are skipped along with the sprites, so an overlay callback must not be relied on to
  // run every frame.
  EXPECT_FALSE(overlay_ran);
  EXPECT_EQ(null_->totalDrawCalls(), 0);
  EXPECT_EQ(null_->frameCount(), 2);
  EXPECT_EQ(render_->lastScreenshotResult(), 1);
}

// The start-up benchmark times the game up to this line, so it comes once, after the present.
TEST_F(RenderSystemTest, FirstPresentIsLoggedOnce) {
  // Has to exist before the first frame to catch the line.
  LogCapture log;
  Frame();
  EXPECT_EQ(null_->frameCount(), 1);
  Frame();
  EXPECT_EQ(log.Count("First frame presented"), 1);
}

TEST_F(RenderSystemTest, DebugShapesAreDrawnInWorldSpace) {
  render_->SetDebugDraw([](std::vector<DebugShape>& out) {
    out.push_back({{{0.f, 0.f}, {1.f, 0.f}}, false, {0.f, 1.f, 0.f, 1.f}});
  });
  Frame();
  // The background and the debug line; with debug drawing switched off, only the background is
  // left.
  ASSERT_EQ(null_->draws().size(), 2u);
  float max_x = 0.f;
  for (const auto& v : null_->draws()[1].vertices) max_x = std::max(max_x, v.position.x);
  EXPECT_NEAR(max_x, 540.f + 192.f, 2.f);  // 1 unit right of the centre, plus half the width
  render_->SetDebugDrawEnabled(false);
  Frame();
  EXPECT_EQ(null_->draws().size(), 1u);
}

TEST_F(RenderSystemTest, SpriteQuadFollowsTransformPivotAndFlip) {
  SpriteRenderer* s = AddSprite("s", 0, 1.f);
  Sprite sprite;
  sprite.texture = 7;
  sprite.size = {2.f, 1.f};
  // A fraction of the size, here the middle of the bottom edge. With the position at (1, 1), the
  // quad spans x from 0 to 2 and y from 1 to 2.
  sprite.pivot = {0.5f, 0.f};
  s->SetSprite(sprite);
  // The pivot is centred in x, so mirroring leaves the corners where they are and shows only in u.
  s->SetFlipX(true);
  s->transform().SetPosition({1.f, 1.f, 0.f});
  Frame();
  ASSERT_EQ(null_->draws().size(), 2u);
  const auto& draw = null_->draws()[1];
  EXPECT_EQ(draw.texture, 7u);
  // Top-left vertex: x = 1 - 1 = 0 -> 540 px; y = 1 + 1 = 2 -> 960 - 384 px; flipped u = 1.
  EXPECT_NEAR(draw.vertices[0].position.x, 540.f, 1e-3f);
  EXPECT_NEAR(draw.vertices[0].position.y, 576.f, 1e-3f);
  EXPECT_FLOAT_EQ(draw.vertices[0].uv.x, 1.f);
  s->set_alpha(0.f);  // fully faded sprites are skipped
  Frame();
  EXPECT_EQ(null_->draws().size(), 1u);
}

}  // namespace
}  // namespace engine
