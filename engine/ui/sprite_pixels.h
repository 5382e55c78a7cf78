#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The CPU copy of a sprite's texture, kept only for images that test the pointer against the
// picture's alpha. Straight RGBA8, row-major, top row first (as uploaded).
struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Alpha (0..1) at a texture coordinate (0,0 = top-left); 0 outside or on a bad buffer.
  float AlphaAt(Vec2 uv) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
      return 0.f;
    }
    if (!(uv.x >= 0.f && uv.x <= 1.f && uv.y >= 0.f && uv.y <= 1.f)) return 0.f;
    const int x = std::min(static_cast<int>(uv.x * static_cast<float>(width)), width - 1);
    const int y = std::min(static_cast<int>(uv.y * static_cast<float>(height)), height - 1);
    const auto at =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return static_cast<float>(rgba[at * 4 + 3]) / 255.f;
  }
};

}  // namespace engine
