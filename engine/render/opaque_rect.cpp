#include "engine/render/opaque_rect.h"

#include <cstring>

namespace engine {
namespace {

bool Fits(int width, int height, std::span<const std::uint8_t> rgba) {
  return width > 0 && height > 0 &&
         rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

std::optional<TexelRect> OpaqueInnerRect(int width, int height,
                                         std::span<const std::uint8_t> rgba) {
  if (!Fits(width, height, rgba)) return std::nullopt;
  const auto opaque = [&](int x, int y) {
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return rgba[pixel * 4 + 3] == 255;
  };
  if (!opaque(width / 2, height / 2)) return std::nullopt;
  return LargestRectWhere(width, height, opaque);
}

std::optional<TexelRect> UniformInnerRect(int width, int height,
                                          std::span<const std::uint8_t> rgba) {
  if (!Fits(width, height, rgba) || width < 2 || height < 2) return std::nullopt;
  const auto texel = [&](int x, int y) {
    std::uint32_t v = 0;
    std::memcpy(&v,
                rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                                  4,
                4);
    return v;
  };
  const std::uint32_t centre = texel(width / 2, height / 2);
  if (texel(width / 2 - 1, height / 2) != centre || texel(width / 2, height / 2 - 1) != centre) {
    return std::nullopt;
  }
  return LargestRectWhere(width, height, [&](int x, int y) { return texel(x, y) == centre; });
}

}  // namespace engine
