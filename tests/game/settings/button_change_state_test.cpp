/*
 * Checks that a button's look can change while it still takes presses, that click actions can be
 * added and then removed by key, and that a shake runs until it is switched off. The components
 * are put together by hand on engine objects and given one frame before use. Log lines stand as
 * evidence for a refused empty action and for the start of a shake.
 */
#include "game/settings/button_change_state.h"

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "engine/ui/image.h"
#include "game/settings/button_fx.h"
#include "tests/support/engine_fixture.h"

namespace inkway {
namespace {

class ButtonLooksTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override { AddGameServices(engine_); }
  engine::LogCapture log_;
};

TEST_F(ButtonLooksTest, LooksSwitchPictureGroupsAndAlertButNeverThePress) {
  engine::GameObject* object = engine_.CreateObject("Button");
  auto* button = object->AddComponent<engine::Button>();
  auto* image = object->AddComponent<engine::Image>();
  auto* look = object->AddComponent<ButtonChangeState>();
  look->onSprite = {"button_green"};
  look->offSprite = {"button_grey"};
  engine::GameObject* on = engine_.CreateObject("On", object);
  look->onShowGO = {on};
  look->offAlert = engine_.CreateObject("Alert", object)->AddComponent<engine::Text>();
  RunFrames(1);

  look->ChangeState(false);
  EXPECT_EQ(image->sprite().name, "button_grey");
  look->ChangeState(true);
  EXPECT_EQ(image->sprite().name, "button_green");
  EXPECT_TRUE(button->interactable());
  look->ChangeContentState(false);  // no off group: only the on group is hidden
  EXPECT_FALSE(on->activeSelf());
  look->ChangeContentState(true);
  EXPECT_TRUE(on->activeSelf());
  look->ChangeOffText("Wait 3s", true);
  EXPECT_TRUE(look->offAlert->gameObject().activeSelf());
  EXPECT_EQ(look->offAlert->text(), "Wait 3s");

  int clicks = 0;
  look->AddEventOnClickButton(ButtonChangeState::Action{});
  EXPECT_TRUE(log_.Contains("Action nulled"));
  const engine::CallbackKey key = look->AddEventOnClickButton([&] { ++clicks; });
  button->onClick.Invoke();  // an empty action was never added
  // The action is attached for the first press and gone for the second, so two presses count one
  // click.
  look->RemoveEventButton(key);
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonLooksTest, ShakeWigglesUntilSwitchedOffAndLogsOncePerStart) {
  engine::GameObject* object = engine_.CreateObject("Restart");
  auto* fx = object->AddComponent<ButtonFX>();
  RunFrames(1);
  fx->Shake(true);
  // The second call finds the shake already running and must not start it anew, hence one log line
  // for two calls.
  fx->Shake(true);
  EXPECT_EQ(log_.Count("Set anim !!!!"), 1);
  EXPECT_TRUE(fx->IsShake());
  bool turned = false;
  // Looks for a turn in any of the 30 frames, since a single frame could catch the angle at 0.
  for (int i = 0; i < 30; ++i) {
    RunFrames(1);
    turned = turned || object->transform().localEulerZ() != 0.f;
  }
  EXPECT_TRUE(turned);
  fx->Shake(false);
  EXPECT_FALSE(fx->isShaking);
  EXPECT_FALSE(fx->IsShake());
  // The flags drop at once, but the object gets 30 frames to come to rest. The angle must end at
  // exactly 0, or the button would stay tilted.
  RunFrames(30);
  EXPECT_EQ(object->transform().localEulerZ(), 0.f);
}

}  // namespace
}  // namespace inkway
