#include "engine/sdl/sdl_window_events.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowEvents, MapsOutputPixelsThroughTheLetterboxOntoTheCanvas) {
  struct Case {
    Vec2 output_size, output_px, canvas;
  };
  const Case cases[] = {
      // Same aspect, half size: uniform x2.
      {{540, 960}, {270, 480}, {540, 960}},
      {{540, 960}, {0, 0}, {0, 0}},
      // Wider window: bars left and right (scale 0.5, canvas 540 wide centred in 1000).
      {{1000, 960}, {230, 0}, {0, 0}},
      {{1000, 960}, {500, 480}, {540, 960}},
      // A press on a bar lands on the nearest canvas edge.
      {{1000, 960}, {10, 100}, {0, 200}},
      {{1000, 960}, {990, 100}, {1080, 200}},
      // Taller window: bars top and bottom (scale 0.5, canvas 960 high centred in 1200).
      {{540, 1200}, {270, 120}, {540, 0}},
      {{540, 1200}, {270, 1190}, {540, 1920}},
  };
  for (const Case& c : cases) {
    const Vec2 got = OutputToCanvas(c.output_px, c.output_size);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.output_size.x << "x" << c.output_size.y;
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.output_size.x << "x" << c.output_size.y;
  }
}

}  // namespace
}  // namespace engine
