/*
 * Checks how queued pointer events turn into per-frame state. Events wait in Input until a frame
 * runs, then show through the pointer queries for that frame. A UI capture hides them from the
 * world queries, while the plain pointer queries still report them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class InputTest : public testing::EngineTest {
 protected:
  Input& input_ = engine_.AddService<Input>(std::make_unique<Input>());
};

TEST_F(InputTest, DownAndUpQueuedForOneFrameReportBothThatFrame) {
  input_.Queue({PointerEvent::Type::Down, {10.f, 20.f}});
  input_.Queue({PointerEvent::Type::Up, {30.f, 40.f}});
  RunFrames(1);
  EXPECT_TRUE(input_.pointerDown());
  EXPECT_TRUE(input_.pointerUp());
  // Held is the state after all of the frame's events, so a press already released does not count.
  EXPECT_FALSE(input_.pointerHeld());
  EXPECT_TRUE(input_.worldPointerDown());
  EXPECT_TRUE(input_.worldPointerUp());
  EXPECT_FLOAT_EQ(input_.pointerPosition().x, 30.f);
  RunFrames(1);
  EXPECT_FALSE(input_.pointerDown());
  EXPECT_FALSE(input_.pointerUp());
}

// The pointer is already up when the capture is made, so no later release is needed to end it.
TEST_F(InputTest, UiCaptureOfAClickEndsTheNextFrame) {
  input_.Queue({PointerEvent::Type::Down, {10.f, 20.f}});
  input_.Queue({PointerEvent::Type::Up, {10.f, 20.f}});
  RunFrames(1);
  input_.CapturePointerForUi();  // as a button would in its update
  EXPECT_FALSE(input_.worldPointerDown());
  EXPECT_FALSE(input_.worldPointerUp());
  RunFrames(1);
  EXPECT_FALSE(input_.pointerCapturedByUi());
}

TEST_F(InputTest, UiCaptureOfAPressLastsThroughItsRelease) {
  input_.Queue({PointerEvent::Type::Down, {10.f, 20.f}});
  RunFrames(1);
  input_.CapturePointerForUi();
  input_.Queue({PointerEvent::Type::Move, {50.f, 60.f}});
  RunFrames(1);
  EXPECT_FALSE(input_.worldPointerHeld());
  input_.Queue({PointerEvent::Type::Up, {50.f, 60.f}});
  RunFrames(1);
  EXPECT_TRUE(input_.pointerUp());
  EXPECT_FALSE(input_.worldPointerUp());
  // The capture outlives the release frame, otherwise the world would see the release of a press
  // that the UI took. It is gone one frame later.
  RunFrames(1);
  EXPECT_FALSE(input_.pointerCapturedByUi());
}

}  // namespace
}  // namespace engine
