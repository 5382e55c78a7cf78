/*
 * Pins the camera's conversions between a 1080 x 1920 canvas with y down, world units with y up,
 * and outputs of other sizes, using worked values and round trips.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Camera, ShowsTenUnitsOfHeightWithYUp) {
  Camera cam;
  // 1920 pixels over 10 units is 192 a unit; the right edge, 540 pixels from the centre, thus lies
  // at 540 / 192 = 2.8125 units, as expected below.
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 192.f);
  const Vec2 top = cam.ScreenToWorld({540.f, 0.f});
  const Vec2 bottom = cam.ScreenToWorld({540.f, 1920.f});
  EXPECT_FLOAT_EQ(top.y - bottom.y, 10.f);
  ExpectNear(cam.ScreenToWorld({540.f, 960.f}), {0.f, 0.f});
  ExpectNear(cam.ScreenToWorld({1080.f, 0.f}), {2.8125f, 5.f});
}

TEST(Camera, ScreenWorldRoundTripFollowsThePosition) {
  Camera cam;
  cam.SetPosition({3.f, -2.f});
  ExpectNear(cam.ScreenToWorld({540.f, 960.f}), {3.f, -2.f});
  for (Vec2 px : {Vec2{0.f, 0.f}, Vec2{1080.f, 1920.f}, Vec2{123.f, 1777.f}}) {
    ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(px)), px);
  }
  ExpectNear(cam.ScreenToWorld(cam.WorldToScreen({-7.f, 11.f})), {-7.f, 11.f});
}

TEST(Camera, LetterboxesOutputsOfAnotherAspect) {
  Camera cam;
  cam.SetOutputSize({540.f, 960.f});  // same aspect: plain half scale
  ExpectNear(cam.CanvasToOutput({1080.f, 1920.f}), {540.f, 960.f});
  cam.SetOutputSize({1000.f, 960.f});  // wider: bars left and right
  EXPECT_FLOAT_EQ(cam.CanvasToOutputScale(), 0.5f);
  // Height is the tighter fit, 960 / 1920 = 0.5 against 1000 / 1080, so the picture is 540 wide
  // and the 460 left over split into bars of 230.
  ExpectNear(cam.ViewportMin(), {230.f, 0.f});
  ExpectNear(cam.ViewportMax(), {770.f, 960.f});
  ExpectNear(cam.OutputToCanvas(cam.CanvasToOutput({100.f, 200.f})), {100.f, 200.f});
  cam.SetOutputSize({0.f, 0.f});  // ignored
  EXPECT_FLOAT_EQ(cam.CanvasToOutputScale(), 0.5f);
}

}  // namespace
}  // namespace engine
