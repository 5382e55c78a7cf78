#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font_library.h"

namespace engine::testing {
namespace {

struct TextCase {
  const char* text;
  int pixel_size;
  bool bold;
  TextHAlign align;
};

// Sizes in the order screens ask for them: up and down, back to an earlier one, bold and
// regular interleaved, two lines, and sizes past either clamp.
const std::vector<TextCase> kCases = {
    {"Level 12", 40, false, TextHAlign::Center},  {"Level 12", 72, true, TextHAlign::Center},
    {"x2 AVA", 18, false, TextHAlign::Left},      {"Level 12", 40, false, TextHAlign::Center},
    {"WELL\nDONE!", 96, true, TextHAlign::Right}, {"0123456789", 13, false, TextHAlign::Left},
    {"Tap", 0, false, TextHAlign::Left},          {"W", 900, true, TextHAlign::Center},
    {"0123456789", 72, true, TextHAlign::Left},   {"fi ffl AV To", 27, false, TextHAlign::Left},
};

// A library that has moved between sizes must give what a new library gives at each size:
// the same pixels, the same measures.
TEST(SdlFontLibraryTest, ChangingSizesGivesWhatAFreshFontGives) {
  FontLibrary shared;
  ASSERT_TRUE(shared.available()) << "needs " << FontLibrary::kFontPackage;
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pixel_size) +
                 (c.bold ? " bold" : ""));
    FontLibrary fresh;
    const std::optional<TextBitmap> want = fresh.Rasterize(c.text, c.pixel_size, c.bold, c.align);
    const std::optional<TextBitmap> got = shared.Rasterize(c.text, c.pixel_size, c.bold, c.align);
    ASSERT_TRUE(want.has_value());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_TRUE(got->rgba == want->rgba);
  }
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " measured at " + std::to_string(c.pixel_size));
    FontLibrary fresh;
    EXPECT_EQ(shared.Measure(c.text, c.pixel_size, c.bold),
              fresh.Measure(c.text, c.pixel_size, c.bold));
  }
}

}  // namespace
}  // namespace engine::testing
