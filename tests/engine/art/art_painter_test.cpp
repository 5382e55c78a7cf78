#include "engine/art/art_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/art_kit.h"
#include "engine/art/shape.h"

namespace engine::art {
namespace {

// Pictures of their own, slow enough that some are still queued when asked for.
const std::vector<std::string>& TestPictures() {
  static const std::vector<std::string> names = [] {
    std::vector<ArtEntry> entries;
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) {
      ArtEntry e;
      e.name = "painter_test_" + std::to_string(i);
      e.width = 300;
      e.height = 200 + i;
      e.paint = [i](RasterCanvas& c) {
        for (int k = 0; k < 20; ++k) {
          const float f = static_cast<float>(k + i);
          c.Fill(Circle({15.f * f, 10.f * f}, 30.f + f), {0.04f * f, 0.5f, 0.9f, 0.6f});
        }
      };
      out.push_back(e.name);
      entries.push_back(std::move(e));
    }
    ArtKit::Add(std::move(entries));
    return out;
  }();
  return names;
}

TEST(ArtPainter, PaintsWhatIsAskedOnceAndHandsItOverOnce) {
  const std::vector<std::string>& names = TestPictures();
  ArtPainter painter;
  std::vector<std::string> asked = names;
  asked.push_back("painter_test_unknown");
  painter.Request(asked);
  painter.Request(names);  // asked again: painted once all the same
  int handed = 0;
  for (const std::string& name : names) {
    const std::optional<Image> direct = ArtKit::Generate(name);
    ASSERT_TRUE(direct);
    // Painted ahead, or still queued (then the caller paints it): never something else.
    if (const std::optional<Image> picture = painter.Take(name)) {
      ++handed;
      EXPECT_EQ(picture->width, direct->width);
      EXPECT_EQ(picture->height, direct->height);
      EXPECT_TRUE(picture->rgba == direct->rgba) << name;
    }
    EXPECT_FALSE(painter.Take(name)) << name << " handed over twice";
  }
  // Painting one here while the worker paints the next: it gets to some of them.
  EXPECT_GE(handed, 1);
  EXPECT_FALSE(painter.Take("painter_test_unknown"));
  EXPECT_FALSE(painter.Take("never_asked"));
}

TEST(ArtPainter, GoesAwayWithPicturesStillQueued) {
  ArtPainter painter;
  painter.Request(TestPictures());
}

}  // namespace
}  // namespace engine::art
