/*
 * Checks that packing an image and unpacking it gives back the same size and pixels, from an empty
 * image to a painted gradient, and that flat-coloured art packs small.
 */
#include "engine/art/packed_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/raster_canvas.h"
#include "engine/art/shape.h"

namespace engine::art {
namespace {

Image Pixels(int width, int height, std::vector<std::uint8_t> rgba) {
  return Image{width, height, std::move(rgba)};
}

TEST(PackedImage, UnpacksToTheSamePixels) {
  RasterCanvas canvas(120, 80);
  canvas.Fill(Circle({60.f, 40.f}, 30.f),
              Gradient({0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, {120.f, 80.f}, {0.f, 0.f, 1.f, 0.4f}));
  const struct {
    std::string name;
    Image image;
  } cases[] = {
      {"empty", Pixels(0, 0, {})},
      {"one pixel", Pixels(1, 1, {1, 2, 3, 4})},
      // Equal colour but a different alpha, and equal alpha but another colour, are new runs.
      {"near misses", Pixels(4, 1, {9, 9, 9, 0, 9, 9, 9, 1, 9, 9, 8, 1, 9, 9, 8, 1})},
      {"a run across rows", Pixels(2, 3, std::vector<std::uint8_t>(24, 7))},
      {"painted art", canvas.ToImage()},
  };
  for (const auto& c : cases) {
    const Image back = Unpack(Pack(c.image));
    EXPECT_EQ(back.width, c.image.width) << c.name;
    EXPECT_EQ(back.height, c.image.height) << c.name;
    // Compared as one boolean, so a mismatch prints the case name rather than thousands of bytes.
    EXPECT_TRUE(back.rgba == c.image.rgba) << c.name;
  }
}

TEST(PackedImage, FlatArtPacksToAFewPercent) {
  RasterCanvas canvas(280, 140);
  canvas.FillOutlined(RoundedRect({20.f, 30.f}, {260.f, 110.f}, 20.f), {0.9f, 0.2f, 0.2f, 1.f},
                      {0.1f, 0.1f, 0.1f, 1.f}, 4.f);
  const Image image = canvas.ToImage();
  // The raw image takes 280 * 140 * 4 = 156800 bytes, so the packed one must stay below 7840, a
  // twentieth.
  EXPECT_LT(Pack(image).bytes() * 20, image.rgba.size());
}

}  // namespace
}  // namespace engine::art
