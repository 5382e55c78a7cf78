#include "engine/ui/text_texture_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/null_render_backend.h"

namespace engine::testing {
namespace {

// A counting label draws a new text every frame while a title stays: the old counts go once
// they hold more than the budget, the texts still drawn keep their textures throughout.
TEST(TextTextureCacheTest, OldValuesOfACountingLabelAreKeptOnlyUpToABudget) {
  NullRenderBackend backend;
  FontLibrary fonts;
  ASSERT_TRUE(fonts.available()) << "needs " << FontLibrary::kFontPackage;
  TextTextureCache cache(backend, fonts);
  const TextureId title = cache.Get("LEVEL COMPLETE!", 60, true, TextHAlign::Center)->texture;
  cache.EndFrame();
  std::size_t widest_count = 0;
  for (int count = 0; count < 100; ++count) {
    const TextTextureCache::Entry* current =
        cache.Get("Loading " + std::to_string(count) + "%", 48, false, TextHAlign::Center);
    ASSERT_NE(current, nullptr);
    widest_count = std::max(widest_count, static_cast<std::size_t>(current->width) *
                                              static_cast<std::size_t>(current->height) * 4);
    EXPECT_EQ(cache.Get("LEVEL COMPLETE!", 60, true, TextHAlign::Center)->texture, title);
    cache.EndFrame();
  }
  std::size_t live_bytes = 0;
  for (TextureId id = 1; id < 200; ++id) {
    if (const auto* info = backend.texture(id)) {
      live_bytes +=
          static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->height) * 4;
    }
  }
  const auto* title_info = backend.texture(title);
  ASSERT_NE(title_info, nullptr);
  const std::size_t title_bytes = static_cast<std::size_t>(title_info->width) *
                                  static_cast<std::size_t>(title_info->height) * 4;
  EXPECT_LE(live_bytes, TextTextureCache::kIdleBudgetBytes + title_bytes + widest_count);
  EXPECT_GT(backend.liveTextureCount(), 2u);  // not everything unused goes at once
  EXPECT_LT(backend.liveTextureCount(), 60u);
}

}  // namespace
}  // namespace engine::testing
