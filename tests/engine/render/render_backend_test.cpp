/*
 * Tests two helpers that texture creation relies on: the check that a pixel buffer is large enough
 * for its size, and the creation of a blank texture. Blank textures are tried on a backend that
 * keeps pixels and on one that tracks sizes only, because both must report the same size.
 */
#include "engine/render/render_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/null_render_backend.h"

namespace engine {
namespace {

TEST(TexturePixels, FitOnlyWhenBothSidesArePositiveAndEveryPixelIsThere) {
  // 64 bytes: a 4x4 picture at four bytes per pixel, with nothing to spare.
  const std::vector<std::uint8_t> pixels(std::size_t{4} * 4 * 4, 255);
  struct Case {
    int width, height;
    std::size_t bytes;
    bool fits;
  };
  // -4 by -4 multiplies to a plausible 16 pixels, so the sides have to be checked one by one.
  // 65536 by 65536 is 2^32 pixels, which would be 0 if cut to 32 bits and would then fit any
  // buffer.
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

// A backend that keeps the pixels it is given, as a window's does.
class PixelKeepingBackend final : public RenderBackend {
 public:
  Vec2 OutputSize() const override { return {1.f, 1.f}; }
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
    // The span does not own its bytes, so they are copied. This happens before the size is judged,
    // so a refused texture replaces the kept pixels too.
    pixels.assign(rgba.begin(), rgba.end());
    return sizes.CreateTexture(width, height, rgba);
  }
  void DestroyTexture(TextureId texture) override { sizes.DestroyTexture(texture); }
  void BeginFrame(Color) override {}
  void DrawTriangles(TextureId, std::span<const RenderVertex>, std::span<const int>) override {}
  void SetClipRect(Vec2, Vec2) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return true; }

  NullRenderBackend sizes;
  std::vector<std::uint8_t> pixels;
};

TEST(BlankTexture, HasItsSizeWhetherTheBackendKeepsPixelsOrNot) {
  PixelKeepingBackend keeping;
  NullRenderBackend sizes_only;
  // Pairs each backend with the object that knows its texture sizes: the inner one for the keeping
  // backend, itself for the null one.
  struct Case {
    RenderBackend* backend;
    const NullRenderBackend* sizes;
  };
  for (const Case c : {Case{&keeping, &keeping.sizes}, Case{&sizes_only, &sizes_only}}) {
    const TextureId id = c.backend->CreateBlankTexture(3, 5);
    // Id 0 stands for a refused texture.
    ASSERT_NE(id, 0u);
    const auto* info = c.sizes->texture(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 3);
    EXPECT_EQ(info->height, 5);
  }
  // 3 * 5 * 4 = 60 bytes, all zero, which is fully transparent. Checked before the refused calls
  // below, as another CreateTexture would overwrite them.
  ASSERT_EQ(keeping.pixels.size(), std::size_t{3} * 5 * 4);
  EXPECT_TRUE(std::all_of(keeping.pixels.begin(), keeping.pixels.end(),
                          [](std::uint8_t b) { return b == 0; }));
  // A side of nothing is refused, as any texture is.
  EXPECT_EQ(keeping.CreateBlankTexture(0, 5), 0u);
  EXPECT_EQ(sizes_only.CreateBlankTexture(4, -1), 0u);
}

}  // namespace
}  // namespace engine
