/*
 * Measures and rasterises UI text with SDL_ttf. Measure and Rasterize both get their font from
 * Impl::Font, which starts SDL_ttf on first use, limits the size and falls back from the bold face
 * to the regular one. The font returned is shared and resized in place, so it holds the requested
 * size only until the next request for that face. With no usable font, text measures as zero and
 * rasterises to nullopt.
 */
#include "engine/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

int WrappedAlign(TextHAlign align) {
  switch (align) {
    case TextHAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextHAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  // Reached only by a value outside the three enumerators.
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

struct FontLibrary::Impl {
  // One open font per face, set to the pixel size of the text at hand. A font per size would
  // keep a FreeType face, its shaping tables and a glyph cache for each (about 180 KB a size,
  // a dozen sizes on one screen); texts are rasterised once and kept as textures, so changing
  // size, which starts the glyph cache afresh, costs little.
  struct Face {
    TTF_Font* font = nullptr;
    int pixel_size = 0;
  };
  std::string regular_path;
  std::string bold_path;
  bool init_tried = false;
  bool init_ok = false;
  std::map<bool, Face> faces;  // by bold
  // Keyed by path, so a bad file is tried and logged once, even when both faces name it.
  std::set<std::string> failed_paths;

  // Fonts must close before TTF_Quit, which tears down the FreeType library they rest on.
  ~Impl() {
    for (auto& [bold, face] : faces) TTF_CloseFont(face.font);
    if (init_ok) TTF_Quit();
  }

  bool EnsureInit() {
    if (!init_tried) {
      init_tried = true;
      init_ok = TTF_Init() == 0;
      if (!init_ok)
        Log::Error(std::string("UI text disabled: SDL_ttf init failed: ") + TTF_GetError());
    }
    return init_ok;
  }

  TTF_Font* Open(const std::string& path, int pixel_size, bool bold) {
    if (failed_paths.contains(path)) return nullptr;
    if (auto it = faces.find(bold); it != faces.end()) {
      Face& face = it->second;
      if (face.pixel_size != pixel_size) {
        // On failure pixel_size keeps its old value, so the next request for this size tries
        // again.
        if (TTF_SetFontSize(face.font, pixel_size) != 0) {
          Log::Warning("UI font cannot be set to " + std::to_string(pixel_size) +
                       " px: " + TTF_GetError());
          return nullptr;
        }
        face.pixel_size = pixel_size;
      }
      return face.font;
    }
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      failed_paths.insert(path);
      Log::Error("UI font file missing: " + path + " (install the Debian package " + kFontPackage +
                 "); " + (bold ? "bold texts use the regular face" : "texts are not drawn"));
      return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixel_size);
    if (font == nullptr) {
      failed_paths.insert(path);
      Log::Error("UI font cannot be opened: " + path + ": " + TTF_GetError() + " (package " +
                 kFontPackage + ")");
      return nullptr;
    }
    faces.emplace(bold, Face{font, pixel_size});
    return font;
  }

  TTF_Font* Font(int pixel_size, bool bold) {
    if (!EnsureInit()) return nullptr;
    // Clamped before the lookup, so requests for 600 and 900 both become 512 and the second needs
    // no resize.
    pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
    if (bold) {
      if (TTF_Font* f = Open(bold_path, pixel_size, true)) return f;
    }
    return Open(regular_path, pixel_size, false);
  }
};

FontLibrary::FontLibrary(std::string regular_path, std::string bold_path)
    : impl_(std::make_unique<Impl>()) {
  impl_->regular_path = std::move(regular_path);
  impl_->bold_path = std::move(bold_path);
}

FontLibrary::~FontLibrary() = default;

// Probes by really opening the regular face, so a first call may start SDL_ttf, and the face is
// left at 16 px.
bool FontLibrary::available() {
  return impl_->Font(16, false) != nullptr;
}

// Splits at newlines itself and counts empty lines too: "ab\n" gives the lines "ab" and "", so its
// height is that of two lines.
Vec2 FontLibrary::Measure(std::string_view text, int pixel_size, bool bold) {
  if (text.empty()) return {};
  TTF_Font* font = impl_->Font(pixel_size, bold);
  if (font == nullptr) return {};
  int widest = 0;
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line(text.substr(start, end - start));
    int w = 0;
    int h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    ++lines;
    start = end + 1;
  }
  // Only the last line takes the full font height; those before it advance by the line skip. With
  // height 20 and skip 24, three lines give 20 + 2 * 24 = 68.
  const int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

std::optional<TextBitmap> FontLibrary::Rasterize(std::string_view text, int pixel_size, bool bold,
                                                 TextHAlign align) {
  if (text.empty()) return std::nullopt;
  TTF_Font* font = impl_->Font(pixel_size, bold);
  if (font == nullptr) return std::nullopt;
  // The alignment is state of the shared font, so it is set again before each render.
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  const std::string str(text);
  // A wrap length of 0 breaks lines only at newlines.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (rendered == nullptr) return std::nullopt;  // e.g. only whitespace: nothing to show
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) {
    Log::Warning(std::string("UI text conversion failed: ") + SDL_GetError());
    return std::nullopt;
  }
  TextBitmap bitmap;
  bitmap.width = rgba->w;
  bitmap.height = rgba->h;
  bitmap.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row_bytes = static_cast<std::size_t>(rgba->w) * 4;
  // The surface's pitch may exceed its row of pixels, so rows are copied singly: at width 10 and
  // pitch 48, 40 bytes are taken from each 48.
  for (int y = 0; y < rgba->h; ++y) {
    const auto row = static_cast<std::size_t>(y);
    std::memcpy(bitmap.rgba.data() + row * row_bytes,
                src + row * static_cast<std::size_t>(rgba->pitch), row_bytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace engine
