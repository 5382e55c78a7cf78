/*
 * Builds and edits RGBA images stored row by row, four bytes to a pixel. Offset turns a pixel
 * position into a byte index without a range check, so its callers have to stay inside the image.
 * Downscale and SolidImage return new images, while Blit and DrawLabel change the one they are
 * given, clipped to its edges: Blit overwrites the pixels and DrawLabel blends into them.
 */
#include "tools/level/level_image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"

namespace tools::level {
namespace {

// Widened to size_t before multiplying so that a big image cannot overflow int. In an image 10
// wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
std::size_t Offset(const Image& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
          static_cast<std::size_t>(x)) *
         4;
}

std::uint8_t ToByte(float v) {
  // Clamped first, so never negative: adding a half and truncating rounds it.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

Image Downscale(const Image& image, int factor) {
  if (factor <= 1) return image;
  Image out;
  // Whole division drops the columns and rows left over: a width of 541 at factor 2 gives 270, and
  // the last column is not read. This also keeps each block inside the source.
  out.width = image.width / factor;
  out.height = image.height / factor;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        const std::uint8_t* row = &image.rgba[Offset(image, x * factor, y * factor + dy)];
        for (int dx = 0; dx < factor; ++dx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[dx * 4 + c];
        }
      }
      std::uint8_t* px = &out.rgba[Offset(out, x, y)];
      // Half the area is added to round to the nearest value: at factor 2 a sum of 10 gives (10 +
      // 2) / 4 = 3, where plain division gives 2.
      for (int c = 0; c < 4; ++c) px[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
    }
  }
  return out;
}

Image SolidImage(int width, int height, engine::Color color) {
  Image image;
  // A negative size becomes zero and gives an image without pixels.
  image.width = std::max(0, width);
  image.height = std::max(0, height);
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4);
  const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::memcpy(&image.rgba[i], px, 4);
  return image;
}

void Blit(Image& dst, const Image& src, int x, int y) {
  const int x0 = std::max(0, x);
  // Clips the columns once for all rows. A source 5 wide placed at x -2 gives x0 = 0 and x1 = 3,
  // so three pixels are copied, starting at source column 2.
  const int x1 = std::min(dst.width, x + src.width);
  // Without this return a source wholly off to one side would give a negative width, which turns
  // huge as a size_t.
  if (x1 <= x0) return;
  for (int row = std::max(0, y); row < std::min(dst.height, y + src.height); ++row) {
    std::memcpy(&dst.rgba[Offset(dst, x0, row)], &src.rgba[Offset(src, x0 - x, row - y)],
                static_cast<std::size_t>(x1 - x0) * 4);
  }
}

void DrawLabel(Image& dst, engine::FontLibrary& fonts, const std::string& text, int x, int y,
               int width, int height, engine::Color color) {
  // Two thirds of the box height, at least 8: a box 30 high gets size 20.
  const int size = std::max(8, height * 2 / 3);
  const auto bitmap = fonts.Rasterize(text, size, true, engine::TextHAlign::Center);
  if (!bitmap) return;
  // Text wider than the box makes this offset negative and sticks out at both sides; the clipping
  // below is to the image, not to the box.
  const int left = x + (width - bitmap->width) / 2;
  const int top = y + (height - bitmap->height) / 2;
  const float rgb[3] = {color.r, color.g, color.b};
  for (int by = 0; by < bitmap->height; ++by) {
    const int dy = top + by;
    if (dy < 0 || dy >= dst.height) continue;
    for (int bx = 0; bx < bitmap->width; ++bx) {
      const int dx = left + bx;
      if (dx < 0 || dx >= dst.width) continue;
      // Only the text bitmap's alpha is used, as the weight of the given colour, scaled by that
      // colour's own alpha.
      const float a =
          bitmap->rgba[(static_cast<std::size_t>(by) * static_cast<std::size_t>(bitmap->width) +
                        static_cast<std::size_t>(bx)) *
                           4 +
                       3] *
          color.a / 255.f;
      std::uint8_t* px = &dst.rgba[Offset(dst, dx, dy)];
      // Three channels only: the alpha of dst stays as it was.
      for (int c = 0; c < 3; ++c) {
        // A blend of two bytes by a weight in [0, 1] is never negative.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        px[c] = static_cast<std::uint8_t>(px[c] * (1.f - a) + rgb[c] * 255.f * a + 0.5f);
      }
    }
  }
}

}  // namespace tools::level
