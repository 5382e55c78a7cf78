/*
 * Finds parts of an RGBA8 picture that are simpler than the whole: the largest opaque or
 * single-coloured rectangle, and the longest runs of identical rows and columns. Each search first
 * checks the buffer against the size, and every pixel read after that relies on it. The two
 * rectangle searches test the centre cheaply, then hand a per-texel test to LargestRectWhere, so
 * the rectangle returned need not contain the centre.
 */
#include "engine/render/opaque_rect.h"

#include <cstring>
#include <utility>

namespace engine {
namespace {

bool Fits(int width, int height, std::span<const std::uint8_t> rgba) {
  // The byte count must match exactly. Both sides are known to be positive before they are
  // widened, and widening before the product keeps it from overflowing int.
  return width > 0 && height > 0 &&
         rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The longest run of neighbours [first, last) for which `same_as_previous(i)` holds from
// first + 1 to last - 1; empty when it holds nowhere.
template <class SameAsPrevious>
std::pair<int, int> LongestRun(int count, const SameAsPrevious& same_as_previous) {
  std::pair<int, int> best{0, 0};
  int first = 0;
  for (int i = 1; i <= count; ++i) {
    // Reaching count closes the last run. With 5 rows where 1, 2 and 4 match the row above, [0, 3)
    // is stored at i = 3 and the shorter [3, 5) does not replace it.
    if (i < count && same_as_previous(i)) continue;
    if (i - first >= 2 && i - first > best.second - best.first) best = {first, i};
    first = i;
  }
  return best;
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
    // The value is only compared for equality, so byte order does not matter.
    std::memcpy(&v,
                rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                                  4,
                4);
    return v;
  };
  const std::uint32_t centre = texel(width / 2, height / 2);
  // The minimum side of 2 keeps these neighbours in bounds: width / 2 - 1 is 0 at width 2.
  if (texel(width / 2 - 1, height / 2) != centre || texel(width / 2, height / 2 - 1) != centre) {
    return std::nullopt;
  }
  return LargestRectWhere(width, height, [&](int x, int y) { return texel(x, y) == centre; });
}

RepeatedRuns FindRepeatedRuns(int width, int height, std::span<const std::uint8_t> rgba) {
  if (!Fits(width, height, rgba)) return {};
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  const std::uint8_t* pixels = rgba.data();
  const auto [row0, row1] = LongestRun(height, [&](int y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * row_bytes;
    // LongestRun asks from index 1 up, so there is a row above.
    return std::memcmp(row, row - row_bytes, row_bytes) == 0;
  });
  // A column equals its left neighbour when every row says so.
  std::vector<bool> same(static_cast<std::size_t>(width), width > 1);
  same[0] = false;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 1; x < width; ++x) {
      const auto column = static_cast<std::size_t>(x);
      if (same[column] && std::memcmp(row + column * 4, row + column * 4 - 4, 4) != 0) {
        same[column] = false;
      }
    }
  }
  const auto [col0, col1] = LongestRun(
      width, [&](int x) { return static_cast<bool>(same[static_cast<std::size_t>(x)]); });
  return {row0, row1, col0, col1};
}

}  // namespace engine
