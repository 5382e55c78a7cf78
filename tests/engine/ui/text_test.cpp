/*
 * Checks how text is measured, turned into textures and drawn, including outlines and a missing
 * font. The fixture passes font options through to the UI system and attaches a recording backend
 * whose output is half the canvas size. Tests create a label, draw frames and compare the recorded
 * quads and live textures with the label's settings. A derived fixture swaps in font paths that do
 * not exist, to follow the failure from loading to drawing.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/null_render_backend.h"
#include "engine/ui/outline.h"
#include "engine/ui/text_texture_cache.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

class TextTest : public UiTest {
 protected:
  // The options pass through to the base because the UI system is set up there; a derived fixture
  // can then choose other fonts.
  explicit TextTest(UiSystem::Options options = {}) : UiTest(std::move(options)) {
    ui_->AttachBackend(&backend_);
  }
  Text* MakeText(const std::string& s, int size = 40) {
    GameObject* o = Box(Canvas(), "Label", {540, 960}, {600, 100});
    auto* text = o->AddComponent<Text>();
    text->set_text(s);
    text->set_fontSize(size);
    return text;
  }
  void Draw() {
    backend_.BeginFrame({});
    Frame();
  }
  NullRenderBackend backend_{{540.f, 960.f}};
};

TEST_F(TextTest, MeasuresWithTheDejaVuFontWithoutARenderer) {
  GameObject* o = CreateUiObject(engine_, "Label", Canvas());
  auto* text = o->AddComponent<Text>();
  text->set_text("Level 12");
  text->set_fontSize(40);
  // Measured before any Draw call, so the size cannot depend on a texture made for an earlier
  // frame.
  const Vec2 regular = text->PreferredSize();
  EXPECT_GT(regular.x, 0.f);
  EXPECT_GT(regular.y, 0.f);

  text->set_fontSize(80);
  // Doubling the font size should roughly double the width; the looser bound of 1.5 leaves room
  // for glyph rounding.
  EXPECT_GT(text->PreferredSize().x, regular.x * 1.5f);
  text->set_text("Level 12\nLevel 13");
  EXPECT_GT(text->PreferredSize().y, regular.y * 3.f);  // two lines at twice the size
  text->set_text("");
  EXPECT_EQ(text->PreferredSize(), (Vec2{}));
}

TEST_F(TextTest, DrawsOneTintedQuadAtTheOutputResolution) {
  Text* text = MakeText("1234", 40);
  text->set_color({1.f, 0.f, 0.f, 1.f});
  Draw();
  ASSERT_EQ(backend_.draws().size(), 1u);
  const auto& draw = backend_.draws()[0];
  ASSERT_NE(draw.texture, 0u);
  const auto* info = backend_.texture(draw.texture);
  ASSERT_NE(info, nullptr);
  // Rasterised at 20 px (40 canvas px at half scale): the quad is the texture's own size.
  EXPECT_NEAR(draw.vertices[2].position.x - draw.vertices[0].position.x,
              static_cast<float>(info->width), 1e-3f);
  // The label's centre, canvas x 540, is 270 at half scale. One pixel of slack is allowed.
  EXPECT_NEAR((draw.vertices[0].position.x + draw.vertices[2].position.x) * 0.5f, 270.f, 1.f);
  EXPECT_EQ(draw.vertices[0].color, (Color{1.f, 0.f, 0.f, 1.f}));

  // Colour changes reuse the texture; a new string makes a new one and the old one goes
  // once it has not been drawn for a while.
  text->set_color({0.f, 1.f, 0.f, 1.f});
  Draw();
  EXPECT_EQ(backend_.draws()[0].texture, draw.texture);
  text->set_text("1235");
  // Each pass draws only "1235", which keeps its texture in use while the one for "1234" goes
  // undrawn for longer than kKeepFrames.
  for (int i = 0; i < TextTextureCache::kKeepFrames + 2; ++i) Draw();
  EXPECT_EQ(backend_.liveTextureCount(), 1u);
}

TEST_F(TextTest, OutlineDrawsFourShiftedCopiesUnderneath) {
  Text* text = MakeText("OK");
  auto* outline = text->gameObject().AddComponent<Outline>();
  outline->set_effectColor({0.f, 0.f, 0.f, 1.f});
  outline->set_effectDistance({4.f, 4.f});
  text->set_alpha(0.5f);
  Draw();
  ASSERT_EQ(backend_.draws().size(), 5u);
  // The text is the last of the five draws, so it lies over its outline copies.
  const auto& main = backend_.draws()[4];
  EXPECT_EQ(main.vertices[0].color.r, 1.f);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& copy = backend_.draws()[i];
    EXPECT_EQ(copy.texture, main.texture);
    // The outline keeps its own colour but fades with the text: effect alpha 1 times text alpha
    // 0.5.
    EXPECT_EQ(copy.vertices[0].color, (Color{0.f, 0.f, 0.f, 0.5f}));
    // Comparing the same corner of both quads gives the shift; abs accepts copies moved in either
    // direction.
    const Vec2 shift = copy.vertices[0].position - main.vertices[0].position;
    EXPECT_NEAR(std::abs(shift.x), 2.f, 1e-3f);  // 4 canvas px at half scale
    EXPECT_NEAR(std::abs(shift.y), 2.f, 1e-3f);
  }
}

class MissingFontTest : public TextTest {
 protected:
  MissingFontTest()
      : TextTest(UiSystem::Options{"/nonexistent/fonts/DejaVuSans.ttf",
                                   "/nonexistent/fonts/DejaVuSans-Bold.ttf"}) {}
};

TEST_F(MissingFontTest, LogsOneErrorNamingTheFileAndPackageAndDrawsNoText) {
  // The capture begins after the fixture is built, so the error has to be logged when text first
  // needs the font, not at construction.
  LogCapture log;
  Text* text = MakeText("Level 1");
  // A sibling image on the same canvas shows that the rest of the UI still draws when the font
  // fails.
  ImageBox(text->gameObject().parent(), "Icon", {100, 100}, {50, 50});
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(text->PreferredSize(), (Vec2{}));
  // A new string forces text to be prepared again, and even that must not log a second error.
  text->set_text("Level 2");
  Draw();

  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(log.Count("/nonexistent/fonts/DejaVuSans.ttf"), 1);
  EXPECT_EQ(log.Count("fonts-dejavu-core"), 1);
  ASSERT_EQ(backend_.draws().size(), 1u);  // only the image
  // Texture 0 is the flat colour of the icon, so the remaining draw is not text.
  EXPECT_EQ(backend_.draws()[0].texture, 0u);
}

}  // namespace
}  // namespace engine::testing
