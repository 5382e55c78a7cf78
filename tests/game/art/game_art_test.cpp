#include "engine/art/art_kit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/art/sprite_library.h"
#include "engine/core/log.h"
#include "engine/render/null_render_backend.h"
#include "game/art/game_art.h"

namespace engine {
namespace {

TEST(ArtKit, EveryPictureHasItsSizeAndVisiblePixels) {
  inkway::RegisterGameArt();
  std::set<std::string> names;
  for (const art::ArtEntry& e : art::ArtKit::Entries()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second) << "duplicate name";
    const auto image = art::ArtKit::Generate(e.name);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, e.width);
    EXPECT_EQ(image->height, e.height);
    ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(e.width * e.height * 4));
    int opaque = 0;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) opaque += image->alphaAt(x, y) > 200 ? 1 : 0;
    }
    EXPECT_GT(opaque, e.width * e.height / 20) << "almost nothing painted";
    EXPECT_GT(e.world_size.x, 0.f);
  }
  for (const char* expected : {"car_red",         "car_green",     "wheel",         "flag",
                               "stick_figure",    "spikes",        "barrel",        "cannon",
                               "cannon_ball",     "laser_emitter", "saw",           "push_bar",
                               "pressure_button", "coin",          "panel",         "button_green",
                               "icon_restart",    "icon_shop",     "icon_settings", "icon_sound",
                               "icon_vibration",  "icon_close",    "icon_play",     "icon_ads",
                               "background_1",    "background_2",  "background_3",  "background_4",
                               "background_5",    "background_6",  "car_grey",      "ground",
                               "platform"}) {
    EXPECT_TRUE(names.count(expected)) << expected;
  }
  EXPECT_FALSE(art::ArtKit::Generate("no_such_picture").has_value());
}

// Big pictures are painted a band of rows at a time, each band running the painter again: that
// only holds while painters draw nothing but what the canvas asks of them.
TEST(ArtKit, EveryPictureIsTheSamePaintedInBandsOrWhole) {
  inkway::RegisterGameArt();
  for (const art::ArtEntry& e : art::ArtKit::Entries()) {
    SCOPED_TRACE(e.name);
    const art::Image whole = art::ArtKit::PaintEntry(e, e.height);
    const art::Image banded = art::ArtKit::PaintEntry(e, 37);
    EXPECT_EQ(banded.width, whole.width);
    EXPECT_EQ(banded.height, whole.height);
    EXPECT_TRUE(banded.rgba == whole.rgba);
  }
}

// A backdrop's preview is the same picture painted at a third of its size, not a blank or a
// crop: its pixels match the big picture's at the same places.
TEST(ArtKit, BackdropPreviewsAreTheBackdropAtAThirdOfItsSize) {
  inkway::RegisterGameArt();
  const auto big = art::ArtKit::Generate("background_3");
  const auto small = art::ArtKit::Generate("background_3_preview");
  ASSERT_TRUE(big && small);
  EXPECT_EQ(small->width * 3, big->width);
  EXPECT_EQ(small->height * 3, big->height);
  const auto at = [](const art::Image& image, int x, int y, int k) -> int {
    return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      static_cast<std::size_t>(k)];
  };
  int far_off = 0;
  for (int y = 0; y < small->height; ++y) {
    for (int x = 0; x < small->width; ++x) {
      for (int k = 0; k < 3; ++k) {
        far_off += std::abs(at(*small, x, y, k) - at(*big, x * 3 + 1, y * 3 + 1, k)) > 40 ? 1 : 0;
      }
    }
  }
  // Only edges (hills, clouds, stars) may differ, where a small pixel covers more of them.
  EXPECT_LT(far_off, small->width * small->height / 20);
}

TEST(ArtKit, PicturesHaveSoftEdgesNotJaggies) {
  inkway::RegisterGameArt();
  // A coin's rim crosses pixels partially: anti-aliasing leaves in-between alpha there.
  const auto coin = art::ArtKit::Generate("coin");
  ASSERT_TRUE(coin.has_value());
  int partial = 0;
  for (int y = 0; y < coin->height; ++y) {
    for (int x = 0; x < coin->width; ++x) {
      const int a = coin->alphaAt(x, y);
      partial += (a > 20 && a < 235) ? 1 : 0;
    }
  }
  EXPECT_GT(partial, 40);
  EXPECT_EQ(coin->alphaAt(0, 0), 0);  // corners stay clear
  EXPECT_EQ(coin->alphaAt(coin->width / 2, coin->height / 2), 255);
}

TEST(SpriteLibrary, UploadsOnceAndReleasesItsTextures) {
  inkway::RegisterGameArt();
  NullRenderBackend backend;
  LogCapture log;
  {
    SpriteLibrary library(backend);
    const Sprite& wheel = library.Get("wheel");
    EXPECT_NE(wheel.texture, 0u);
    EXPECT_EQ(wheel.texture_width, 88);
    EXPECT_EQ(library.Get("wheel").texture, wheel.texture);
    EXPECT_EQ(backend.liveTextureCount(), 1u);
    EXPECT_FLOAT_EQ(library.Get("background_1").size.y, 10.f);  // fills the camera's height
    EXPECT_EQ(library.Get("panel").slice_border, 64.f);

    const Sprite& missing = library.Get("car_pink");
    EXPECT_EQ(missing.texture, 0u);
    library.Get("car_pink");
    EXPECT_EQ(log.Count("Unknown sprite 'car_pink'"), 1);
    EXPECT_EQ(backend.liveTextureCount(), 3u);  // a missing picture uploads nothing
  }
  EXPECT_EQ(backend.liveTextureCount(), 0u);
}

// Headless nothing is painted, yet sprites keep every size the UI lays out and hit-tests by.
TEST(SpriteLibrary, BackendShowingNothingGetsTheSameSpritesUnpainted) {
  inkway::RegisterGameArt();
  NullRenderBackend drawing;
  NullRenderBackend headless;
  headless.set_keep_draws(false);
  SpriteLibrary painted(drawing);
  SpriteLibrary blank(headless);
  for (const char* name : {"wheel", "background_1", "panel", "car_pink"}) {
    SCOPED_TRACE(name);
    const Sprite& a = painted.Get(name);
    const Sprite& b = blank.Get(name);
    EXPECT_EQ(a.valid(), b.valid());
    EXPECT_EQ(a.texture_width, b.texture_width);
    EXPECT_EQ(a.texture_height, b.texture_height);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.pivot, b.pivot);
    EXPECT_EQ(a.slice_border, b.slice_border);
  }
}

}  // namespace
}  // namespace engine
