/*
 * Builds each sandbox scene on a headless engine and checks what it does over simulated time. The
 * fixture moves a manual clock and the engine forward together in fixed frames, so no real time
 * passes. Objects are looked up by the names the scenes give them, and taps go through the input
 * queue as a player's would.
 */
#include "app/sandbox_scenes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/sandbox_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace inkway {
namespace {

// The scenarios as the app builds them, on a headless engine with only what they add.
class SandboxTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The clock and the engine advance by the same amount, so 240 frames are 4 simulated seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(kFrame);
      engine_.Frame(kFrame);
    }
  }
  engine::GameObject* Find(const char* name) {
    engine::GameObject* o = engine_.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  engine::Vec2 CentreOf(const char* name) {
    const engine::UiRect r = Find(name)->GetComponent<engine::RectTransform>()->CanvasBounds();
    return (r.min + r.max) * 0.5f;
  }
  // Press and release go into separate frames, so the UI sees the pointer held down for one frame
  // before it lifts. A tap therefore takes two frames of scene time.
  void Tap(engine::Vec2 p) {
    auto* input = engine_.service<engine::Input>();
    input->Queue({engine::PointerEvent::Type::Down, p});
    Frames(1);
    input->Queue({engine::PointerEvent::Type::Up, p});
    Frames(1);
  }

  // Declared before the engine, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the clock outlives the engine.
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
};

TEST(BuiltinSandboxes, AreRegisteredByName) {
  SandboxRegistry registry;
  RegisterBuiltinSandboxes(registry);
  for (const char* name : {"car_slope", "falling_line", "triggers", "ui_test"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

TEST_F(SandboxTest, DrawnLineFallsAndComesToRestOnTheGround) {
  BuildFallingLineSandbox(engine_);
  engine::GameObject* line = Find("Line");
  const float start = line->transform().position().y;
  Frames(240);
  EXPECT_LT(line->transform().position().y, start - 2.f);
  EXPECT_LT(line->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.05f);
  // No stroke point sank into the ground (top at y = -3); the stroke's radius keeps it above.
  for (engine::Vec2 p : line->GetComponent<engine::EdgeCollider2D>()->points()) {
    // Collider points are local to the line, so they are taken to world space before being
    // compared with the ground; 0.05 is the allowed overlap.
    EXPECT_GT(line->transform().TransformPoint(p).y, -3.05f);
  }
  EXPECT_GT(Find("Barrel")->transform().position().y, -3.f + 0.3f);  // on top of something
}

TEST_F(SandboxTest, CarDrivesUpTheSlope) {
  BuildCarSlopeSandbox(engine_);
  engine::GameObject* car = Find("Car");
  const engine::Vec3 start = car->transform().position();
  Frames(240);
  const engine::Vec3 end = car->transform().position();
  EXPECT_GT(end.x - start.x, 4.f);
  EXPECT_GT(end.y - start.y, 0.5f);  // climbed, not just rolled
  EXPECT_NEAR(car->transform().eulerZ(), 15.f, 5.f);
}

TEST_F(SandboxTest, TriggerZonesLightUpOnEnterAndGoDarkOnExit) {
  BuildTriggersSandbox(engine_);
  engine::GameObject* zone = Find("Zone 1");
  auto* light = zone->GetComponent<TriggerLight>();
  auto* sprite = zone->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(light->lit());
  EXPECT_EQ(sprite->color(), TriggerLight::kDark);
  bool was_lit = false;
  bool dark_again = false;
  // Ends at the first exit, or after 240 frames if there is none. The colour is compared on every
  // frame, so it may not lag behind the lit state.
  for (int i = 0; i < 240 && !dark_again; ++i) {
    Frames(1);
    EXPECT_EQ(sprite->color(), light->lit() ? TriggerLight::kLit : TriggerLight::kDark);
    if (light->lit()) was_lit = true;
    if (was_lit && !light->lit()) dark_again = true;
  }
  EXPECT_TRUE(was_lit);
  EXPECT_TRUE(dark_again);
  Frames(120);
  // Two more seconds let the last zone be reached. The count is read instead of lit(), because the
  // zone may have gone dark again by now.
  EXPECT_GT(Find("Zone 3")->GetComponent<TriggerLight>()->enterCount(), 0);
}

TEST_F(SandboxTest, ButtonCountsClicksAndSliderFillsTheBar) {
  BuildUiTestSandbox(engine_);
  Frames(1);
  auto* counter = Find("Counter")->GetComponent<engine::Text>();
  EXPECT_EQ(counter->text(), "Clicks: 0");
  Tap(CentreOf("Button"));
  Tap(CentreOf("Button"));
  EXPECT_EQ(counter->text(), "Clicks: 2");

  auto* bar = Find("Bar")->GetComponent<engine::Image>();
  // The starting fill differs from the 0.8 set below, so the later check can't pass unless the
  // slider moved.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
  // A press at 80% across the slider's track moves it there, and the bar follows.
  const engine::UiRect track =
      Find("Slider")->GetComponent<engine::RectTransform>()->CanvasBounds();
  // A track from x = 100 to 300 would be pressed at 100 + 0.8 * 200 = 260, halfway up its height.
  Tap({track.min.x + 0.8f * (track.max.x - track.min.x), (track.min.y + track.max.y) * 0.5f});
  EXPECT_NEAR(bar->fillAmount(), 0.8f, 0.01f);
  EXPECT_EQ(Find("Percent")->GetComponent<engine::Text>()->text(), "Fill: 80%");
  // The press on the slider must not count as a click on the button.
  EXPECT_EQ(counter->text(), "Clicks: 2");
}

}  // namespace
}  // namespace inkway
