#pragma once

#include <cstdint>
#include <vector>

namespace engine::art {

// Straight-alpha RGBA8 pixels, row-major, top row first (what RenderBackend::CreateTexture
// takes).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint8_t alphaAt(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                3];
  }
};

}  // namespace engine::art
