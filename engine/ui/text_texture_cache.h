#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/render_backend.h"
#include "engine/ui/font_library.h"

namespace engine {

// Text textures by content: a text is rasterised once for its string, pixel size, face and line
// alignment and reused while it keeps being drawn (colour is a vertex tint, so colour changes
// cost nothing). Entries not drawn for a while are released, and those not drawn this frame are
// kept only up to a budget (the longest unused go first), so a counting label does not pile up
// textures.
class TextTextureCache {
 public:
  struct Entry {
    TextureId texture = 0;
    int width = 0;  // output pixels
    int height = 0;
    std::int64_t last_used = 0;
  };

  TextTextureCache(RenderBackend& backend, FontLibrary& fonts) : backend_(backend), fonts_(fonts) {}
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;
  // Textures are left to the backend on destruction: it may already be gone, and it frees its
  // textures itself.
  ~TextTextureCache() = default;

  // Null when the text shows nothing (empty, whitespace only, or no font).
  const Entry* Get(const std::string& text, int pixel_size, bool bold, TextHAlign align);
  // Call once per drawn frame: releases entries unused for kKeepFrames frames, then the longest
  // unused while those not drawn this frame hold more than kIdleBudgetBytes of pixels.
  void EndFrame();
  void ReleaseAll();
  std::size_t size() const { return entries_.size(); }

  static constexpr std::int64_t kKeepFrames = 120;
  static constexpr std::size_t kIdleBudgetBytes = std::size_t{256} << 10;

 private:
  using Key = std::tuple<std::string, int, bool, TextHAlign>;
  RenderBackend& backend_;
  FontLibrary& fonts_;
  std::map<Key, Entry> entries_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
