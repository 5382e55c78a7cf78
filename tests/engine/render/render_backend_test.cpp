#include "engine/render/render_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(TexturePixels, FitOnlyWhenBothSidesArePositiveAndEveryPixelIsThere) {
  const std::vector<std::uint8_t> pixels(std::size_t{4} * 4 * 4, 255);
  struct Case {
    int width, height;
    std::size_t bytes;
    bool fits;
  };
  const Case cases[] = {
      {4, 4, 64, true},
      {2, 8, 64, true},
      {4, 2, 64, true},  // more pixels than needed
      {4, 4, 63, false},
      {0, 4, 64, false},
      {4, 0, 64, false},
      {-4, -4, 64, false},
      {1, 1, 0, false},
      // Sides whose product overflows an int still need all their bytes.
      {65536, 65536, 64, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TexturePixelsFit(c.width, c.height, std::span(pixels).first(c.bytes)), c.fits)
        << c.width << "x" << c.height << " with " << c.bytes << " bytes";
  }
}

}  // namespace
}  // namespace engine
