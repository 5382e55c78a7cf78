#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };

// Rasterised text: white pixels whose alpha is the glyph coverage (straight RGBA8, top row
// first), so a vertex colour tints it to any colour without rasterising again.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The UI's fonts: a regular and a bold face, each opened once, lazily. The SDL backend
// implements it over SDL_ttf (engine/sdl/sdl_font_library.cpp). Works without video (headless
// measuring). A font file that is missing is reported once and the
// texts needing it are skipped (bold falls back to regular); nothing here throws or aborts.
class FontLibrary {
 public:
  static constexpr const char* kDefaultRegularPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kFontPackage = "fonts-dejavu-core";

  explicit FontLibrary(std::string regular_path = kDefaultRegularPath,
                       std::string bold_path = kDefaultBoldPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Whether texts can be drawn at all (the regular face opens).
  bool available();
  // Pixel size of the text (lines split at '\n'); {0,0} for empty text or without a font.
  Vec2 Measure(std::string_view text, int pixel_size, bool bold);
  std::optional<TextBitmap> Rasterize(std::string_view text, int pixel_size, bool bold,
                                      TextHAlign align);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
