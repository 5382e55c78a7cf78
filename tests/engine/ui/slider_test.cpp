/*
 * Checks a slider's value rules, its change events, the placement of its handle and its response
 * to dragging. The fixture builds a track, a stretched slide area and a handle, then records what
 * onValueChanged reports. Values set from code and values set by the pointer are both tested
 * against the same track, which runs from canvas x 300 to 700.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    // Background 400 wide centred at (500,500), a slide area filling it, a 40 px handle.
    GameObject* background = Box(Canvas(), "Slider", {500, 500}, {400, 40});
    background->AddComponent<Image>();
    slider_ = background->AddComponent<Slider>();
    GameObject* area = CreateUiObject(engine_, "Handle Slide Area", background);
    // Anchors at opposite corners with a zero size delta make the area match the track exactly, so
    // value fractions map straight onto its 400 pixels.
    area->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    area->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    GameObject* handle = CreateUiObject(engine_, "Handle", area);
    handle->AddComponent<Image>();
    handle_ = handle->GetComponent<RectTransform>();
    handle_->SetSizeDelta({40, 40});
    slider_->set_handleRect(handle_);
    slider_->onValueChanged.AddListener([this](float v) { changes_.push_back(v); });
  }
  // The handle's centre marks the value, so at either end half of the handle hangs over the track.
  float HandleX() const { return handle_->CanvasBounds().center().x; }

  Slider* slider_;
  RectTransform* handle_;
  std::vector<float> changes_;
};

TEST_F(SliderTest, ValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float expected;
  };
  const Case cases[] = {
      {-3, 3, false, 1.25f, 1.25f}, {-3, 3, false, 7.f, 3.f}, {-3, 3, false, -9.f, -3.f},
      {0, 10, true, 4.4f, 4.f},     {0, 10, true, 4.6f, 5.f}, {0, 10, true, 12.f, 10.f},
      {2, 5, false, 0.f, 2.f},
  };
  // One slider serves all rows, so each row sets its mode and both limits before the value.
  for (const Case& c : cases) {
    slider_->set_wholeNumbers(c.whole);
    slider_->set_minValue(c.min);
    slider_->set_maxValue(c.max);
    slider_->set_value(c.set);
    EXPECT_FLOAT_EQ(slider_->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST_F(SliderTest, ChangesAreReportedOnlyWhenTheValueMoves) {
  slider_->set_value(0.5f);
  slider_->set_value(0.5f);
  slider_->set_value(2.f);  // clamps to 1
  slider_->set_value(3.f);  // still 1
  slider_->SetValueWithoutNotify(0.25f);
  slider_->set_value(std::numeric_limits<float>::quiet_NaN());  // ignored
  // Listeners receive the clamped value, 1 rather than 2. The repeated 0.5, the 3 that clamps to
  // the same 1, the silent setter and the NaN add nothing.
  EXPECT_EQ(changes_, (std::vector<float>{0.5f, 1.f}));
  EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
}

TEST_F(SliderTest, TheHandleFollowsTheValue) {
  slider_->set_minValue(-3.f);
  slider_->set_maxValue(3.f);
  slider_->set_value(-3.f);
  EXPECT_NEAR(HandleX(), 300.f, 1e-3f);
  // (1.5 + 3) / 6 = 0.75 of the track: 300 + 0.75 * 400 = 600.
  slider_->set_value(1.5f);
  EXPECT_NEAR(HandleX(), 600.f, 1e-3f);
}

TEST_F(SliderTest, DraggingSetsTheValueAndWholeNumbersSnap) {
  slider_->set_maxValue(4.f);
  slider_->set_wholeNumbers(true);
  Frame();

  Down({400, 500});  // a quarter along the track: jumps there
  Frame();
  EXPECT_FLOAT_EQ(slider_->value(), 1.f);
  // The slider takes the press, so the game world must not see the pointer as down.
  EXPECT_FALSE(input_->worldPointerDown());
  MoveTo({640, 900});  // dragging keeps going off the slider
  Frame();
  // (640 - 300) / 400 * 4 = 3.4, which rounds to 3. Only x counts here, as y = 900 is far below
  // the slider.
  EXPECT_FLOAT_EQ(slider_->value(), 3.f);
  MoveTo({2000, 900});
  Frame();
  EXPECT_FLOAT_EQ(slider_->value(), 4.f);
  Up({2000, 900});
  Frame();

  slider_->set_interactable(false);
  // The left end would mean 0, so a value still at 4 shows that the tap was ignored.
  Tap({300, 500});
  EXPECT_FLOAT_EQ(slider_->value(), 4.f);
}

}  // namespace
}  // namespace engine::testing
