/*
 * Presses a button with a car, with a drawn line and by direct calls, and checks its events, its
 * isEnter state and its height. Button() subscribes two counters to the press and exit events, so
 * a test can tell a single press from a repeated one. Contact sets isEnter, raises the press event
 * and sinks the button by pressRange; with tapAndPush it rises again and raises the exit event
 * after the car has left.
 */
#include "game/world/traps/pressure_button.h"

#include "tests/game/world/traps/trap_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

class PressureButtonTest : public TrapScenario {
 protected:
  PressureButton* Button(float x) {
    PressureButton* button = SpawnTrap<PressureButton>("pressure_button.json", {x, kGroundTop});
    if (button != nullptr) {
      // The listeners write to the fixture's own counters, so a test that makes two buttons would
      // see their events added together.
      button->onPressPush.listeners().Subscribe([this] { ++pushes_; });
      button->onPressExit.listeners().Subscribe([this] { ++exits_; });
    }
    return button;
  }

  int pushes_ = 0;
  int exits_ = 0;
};

struct CarPressCase {
  const char* name;
  bool tapAndPush;
  int exits;  // after the car has driven over and away
  bool downAtEnd;
};

class PressureButtonCarTest : public PressureButtonTest,
                              public ::testing::WithParamInterface<CarPressCase> {};

TEST_P(PressureButtonCarTest, CarDrivingOverPressesOnceAndOnlyTapAndPushRisesAgain) {
  const CarPressCase& c = GetParam();
  PressureButton* button = Button(0.f);
  ASSERT_NE(button, nullptr);
  button->tapAndPush = c.tapAndPush;
  CarController* car = Car(-1.6f);
  ASSERT_NE(car, nullptr);
  Play();
  // Its own height under the holder that places it.
  EXPECT_FLOAT_EQ(button->startYPos, 0.f);

  ASSERT_TRUE(RunUntil([&] { return button->isEnter; }, 3.0));
  EXPECT_EQ(log_.Count("Trigger enter press"), 1);
  EXPECT_EQ(pushes_, 1);
  // The button takes kMoveTime to sink; the extra 0.05 s keeps the check from falling on the last
  // frame of the move.
  RunSeconds(PressureButton::kMoveTime + 0.05);
  EXPECT_NEAR(button->transform().localPosition().y, -button->pressRange, 1e-4);

  // The car drives on, well clear of the button.
  ASSERT_TRUE(RunUntil([&] { return car->transform().position().x > 1.5f; }, 4.0));
  // Leaves time for a tapAndPush button to come back up before its height is read.
  RunSeconds(0.3);
  EXPECT_FALSE(Exploded(*car));
  EXPECT_EQ(pushes_, 1);
  EXPECT_EQ(exits_, c.exits);
  EXPECT_EQ(button->isEnter, c.downAtEnd);
  // StaysDown expects -pressRange here, TapAndPush expects 0, the height it started from.
  const float rest = c.downAtEnd ? -button->pressRange : 0.f;
  EXPECT_NEAR(button->transform().localPosition().y, rest, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modes, PressureButtonCarTest,
                         ::testing::Values(CarPressCase{"StaysDown", false, 0, true},
                                           CarPressCase{"TapAndPush", true, 1, false}),
                         engine::testing::NameMember{});

TEST_F(PressureButtonTest, LineDroppedOnTheButtonPressesIt) {
  PressureButton* button = Button(0.f);
  ASSERT_NE(button, nullptr);
  game_->set_state(GameState::WAITDRAW);
  RunFrames(2);
  // This line starts play and falls onto the button.
  DrawLine({-0.5f, 0.f}, {0.5f, 0.f}, 10);
  ASSERT_EQ(State(), GameState::PLAY);
  // The line has started play but is still above the button, so the press has to come from its
  // fall.
  EXPECT_FALSE(button->isEnter);
  ASSERT_TRUE(RunUntil([&] { return button->isEnter; }, 2.0));
  EXPECT_TRUE(log_.Contains("Trigger enter press from the Line"));
  EXPECT_EQ(log_.Count("Trigger enter press"), 1);  // the line's press only
  RunSeconds(1.0);
  EXPECT_EQ(pushes_, 1);
  EXPECT_EQ(exits_, 0);
}

TEST_F(PressureButtonTest, PushAndExitRaiseTheEventsWithoutMovingTheButton) {
  PressureButton* button = Button(0.f);
  ASSERT_NE(button, nullptr);
  RunFrames(2);
  // Called without any contact: Push and Exit only raise the events, while isEnter and the
  // movement belong to the trigger path.
  button->Push();
  button->Exit();
  RunSeconds(0.5);
  EXPECT_EQ(pushes_, 1);
  EXPECT_EQ(exits_, 1);
  EXPECT_FALSE(button->isEnter);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0.f);
}

}  // namespace
}  // namespace inkway::testing
