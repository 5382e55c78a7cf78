#include "engine/art/raster_canvas.h"

#include <gtest/gtest.h>

namespace engine::art {
namespace {

void PaintSample(RasterCanvas& c) {
  c.FillAll(Gradient({0, 0}, {0.2f, 0.4f, 0.9f, 1.f}, {0, 40}, {1.f, 0.8f, 0.3f, 1.f}));
  c.Fill(Circle({21.3f, 17.8f}, 9.4f), Color{1.f, 1.f, 1.f, 0.6f});
  c.FillOutlined(RoundedRect({4, 26}, {30, 37}, 3), Color{0.1f, 0.7f, 0.2f, 1.f},
                 Color{0, 0, 0, 1.f}, 1.5f);
}

TEST(RasterCanvasTest, BandsHoldExactlyTheirRowsOfTheWholePicture) {
  RasterCanvas whole(32, 40);
  PaintSample(whole);
  const Image expected = whole.ToImage();

  Image assembled;
  assembled.width = 32;
  assembled.height = 40;
  assembled.rgba.assign(expected.rgba.size(), 0);
  for (const auto& [begin, end] : {std::pair{0, 13}, std::pair{13, 14}, std::pair{14, 40}}) {
    RasterCanvas band(32, 40, 1.f, begin, end);
    EXPECT_EQ(band.width(), 32);
    EXPECT_EQ(band.height(), 40) << "painters see the whole picture's size";
    PaintSample(band);
    const Image rows = band.ToImage();
    EXPECT_EQ(rows.height, end - begin);
    band.CopyRowsInto(assembled);
  }
  EXPECT_TRUE(assembled.rgba == expected.rgba);

  // Rows outside the picture are clamped away; a picture of the wrong size is left alone.
  RasterCanvas past_end(32, 40, 1.f, 35, 99);
  EXPECT_EQ(past_end.ToImage().height, 5);
  Image wrong;
  wrong.width = 8;
  wrong.height = 8;
  wrong.rgba.assign(std::size_t{8} * 8 * 4, 7);
  past_end.CopyRowsInto(wrong);
  EXPECT_EQ(wrong.rgba[0], 7);
}

TEST(RasterCanvasTest, AScaledCanvasPaintsInThePaintersUnits) {
  // A painter drawing a 40x40 picture onto 10x10 pixels: it still sees 40x40, and a shape
  // covering its right half covers the right half of the pixels, with one pixel of smoothing.
  RasterCanvas quarter(10, 10, 0.25f, 0, 10);
  EXPECT_EQ(quarter.width(), 40);
  EXPECT_EQ(quarter.height(), 40);
  quarter.Fill(RoundedRect({21, -5}, {45, 45}, 0), Color{1, 1, 1, 1});
  const Image image = quarter.ToImage();
  ASSERT_EQ(image.width, 10);
  EXPECT_EQ(image.alphaAt(3, 5), 0);
  EXPECT_EQ(image.alphaAt(4, 5), 0);
  EXPECT_EQ(image.alphaAt(6, 5), 255);
  EXPECT_EQ(image.alphaAt(9, 5), 255);
  // The edge is a quarter pixel left of pixel 5's centre: smoothing one pixel (not four
  // painter units) wide leaves it three quarters covered.
  EXPECT_EQ(image.alphaAt(5, 5), 191);
}

}  // namespace
}  // namespace engine::art
