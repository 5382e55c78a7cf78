/*
 * Checks what an Image sends to the renderer: its extent, texture coordinates, colour, and whether
 * it draws at all. The fixture attaches a recording backend straight to the UI system, so the draw
 * list holds UI draws only. Each test sets up an image in canvas pixels, calls Draw and reads the
 * vertices in output pixels, which are half as large. The last test runs plain frames instead and
 * reads the image's properties as tweens change them.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/render/null_render_backend.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

// Horizontal extent of a recorded draw, in output pixels.
std::pair<float, float> XRange(const NullRenderBackend::DrawCall& draw) {
  // Both bounds start at the opposite extreme so that the first vertex replaces them; a draw
  // without vertices would return them inverted.
  float lo = std::numeric_limits<float>::max();
  float hi = std::numeric_limits<float>::lowest();
  for (const RenderVertex& v : draw.vertices) {
    lo = std::min(lo, v.position.x);
    hi = std::max(hi, v.position.x);
  }
  return {lo, hi};
}

class ImageTest : public UiTest {
 protected:
  ImageTest() { ui_->AttachBackend(&backend_); }
  void Draw() {
    // Starts a new recording, so the draw counts in the tests refer to the latest frame alone.
    backend_.BeginFrame({});
    Frame();
  }
  NullRenderBackend backend_{{540.f, 960.f}};  // half the reference size
};

TEST_F(ImageTest, FillAmountIsClampedAndCutsTheDrawnWidth) {
  Image* bar = ImageBox(Canvas(), "Bar", {500, 500}, {400, 40});
  bar->set_type(Image::Type::Filled);
  Sprite sprite;
  sprite.texture = 3;
  sprite.texture_width = 64;
  sprite.texture_height = 8;
  bar->set_sprite(sprite);

  struct Case {
    float set, amount;
  };
  // The overfull 1.7 sits between two partial fills, so the last case also shows that a bar can
  // shrink again after being full. At 0.25 the bar is 400 * 0.5 * 0.25 = 50 output pixels wide,
  // with its left edge still at 150.
  for (const Case c : {Case{0.25f, 0.25f}, Case{1.7f, 1.f}, Case{0.5f, 0.5f}}) {
    bar->set_fillAmount(c.set);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.amount);
    Draw();
    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& draw = backend_.draws()[0];
    EXPECT_EQ(draw.texture, 3u);
    const auto [lo, hi] = XRange(draw);
    EXPECT_NEAR(lo, 150.f, 1e-3f);  // canvas x 300 at half scale
    EXPECT_NEAR(hi - lo, 200.f * c.amount, 1e-3f);
    float max_u = 0.f;
    for (const RenderVertex& v : draw.vertices) max_u = std::max(max_u, v.uv.x);
    EXPECT_NEAR(max_u, c.amount, 1e-5f);  // the picture is cut, not squeezed
  }

  // An empty bar issues no draw call at all, rather than a quad of zero width.
  bar->set_fillAmount(-2.f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
  Draw();
  EXPECT_TRUE(backend_.draws().empty());
}

TEST_F(ImageTest, ColourAlphaAndTintReachTheVertices) {
  Image* image = ImageBox(Canvas(), "Flat", {540, 960}, {100, 100});
  image->set_color({1.f, 0.5f, 0.f, 1.f});
  image->set_alpha(0.5f);
  // Tint multiplies the colour per channel, and alpha replaces the colour's own: red 1 * 0.5,
  // green 0.5 * 1, blue 0, alpha 0.5 * 1.
  image->set_tint({0.5f, 1.f, 1.f, 1.f});
  Draw();
  ASSERT_EQ(backend_.draws().size(), 1u);
  EXPECT_EQ(backend_.draws()[0].texture, 0u);  // flat colour
  EXPECT_EQ(backend_.draws()[0].vertices[0].color, (Color{0.5f, 0.5f, 0.f, 0.5f}));
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheRect) {
  Image* image = ImageBox(Canvas(), "Icon", {500, 500}, {400, 100});
  Sprite sprite;
  sprite.texture = 4;
  sprite.texture_width = 32;
  sprite.texture_height = 32;
  image->set_sprite(sprite);
  image->set_preserveAspect(true);
  Draw();
  ASSERT_EQ(backend_.draws().size(), 1u);
  const auto [lo, hi] = XRange(backend_.draws()[0]);
  EXPECT_NEAR(lo, 225.f, 1e-3f);  // a 100x100 square centred at canvas x 500
  EXPECT_NEAR(hi, 275.f, 1e-3f);
}

TEST_F(ImageTest, InactiveCanvasesAndHiddenObjectsDrawNothing) {
  GameObject* canvas = Canvas();
  Image* image = ImageBox(canvas, "Image", {500, 500}, {100, 100});
  // This first draw is the control: it proves the image is visible before either switch is tried.
  Draw();
  EXPECT_EQ(backend_.draws().size(), 1u);
  image->gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(backend_.draws().empty());
  // The object is shown again first, so the empty result below can only come from the disabled
  // canvas.
  image->gameObject().SetActive(true);
  canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
  Draw();
  EXPECT_TRUE(backend_.draws().empty());
}

TEST_F(ImageTest, FadeAndFillTweensDriveTheImage) {
  auto& tweens = engine_.AddService(std::make_unique<TweenManager>());
  Image* image = ImageBox(Canvas(), "Coin", {500, 500}, {100, 100});
  image->set_type(Image::Type::Filled);
  image->set_fillAmount(0.f);
  tweens.Fade(*image, 0.f, 0.5f).SetEase(Ease::Linear);
  tweens.Fill(*image, 1.f, 0.5f).SetEase(Ease::Linear);
  // Fifteen frames reach the midpoint of a 0.5 second tween when a frame lasts about 1/60 s. The
  // 0.05 tolerance is about one and a half such frames of progress.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(image->alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.05f);
  // Forty-five frames in all run past the end, where both values must land exactly on their
  // targets.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(image->alpha(), 0.f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
}

}  // namespace
}  // namespace engine::testing
