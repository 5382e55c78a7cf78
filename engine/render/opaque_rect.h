#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A rectangle of texels, [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The largest rectangle of a width x height grid where `holds(x, y)` is true for every cell;
// none when it holds nowhere. Row by row, the run of cells ending at each column is a
// histogram whose largest rectangle a stack of rising bars finds (each bar pushed and popped
// once).
template <class Holds>
std::optional<TexelRect> LargestRectWhere(int width, int height, const Holds& holds) {
  if (width <= 0 || height <= 0) return std::nullopt;
  std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);  // one zero bar past the end
  std::vector<int> stack;
  stack.reserve(run.size());
  long long best_area = 0;
  TexelRect best;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int& r = run[static_cast<std::size_t>(x)];
      r = holds(x, y) ? r + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      const int h = run[static_cast<std::size_t>(x)];
      while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= h) {
        const int bar = run[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long long area = static_cast<long long>(bar) * (x - left);
        if (area > best_area) {
          best_area = area;
          best = {left, y + 1 - bar, x, y + 1};
        }
      }
      stack.push_back(x);
    }
  }
  if (best_area == 0) return std::nullopt;
  return best;
}

// The largest rectangle of fully opaque texels in straight RGBA8 pixels (width x height, rows
// top first): what a picture with soft edges or rounded corners (a panel) hides of whatever is
// drawn under it. None when the centre texel is not opaque (text, outlines, glows: nothing
// worth finding) or the pixels do not fit the size.
std::optional<TexelRect> OpaqueInnerRect(int width, int height, std::span<const std::uint8_t> rgba);

// The largest rectangle of texels all equal to the centre one (a panel's plain inside): none
// when the pixels do not fit the size or the centre's neighbours differ from it.
std::optional<TexelRect> UniformInnerRect(int width, int height,
                                          std::span<const std::uint8_t> rgba);

// The longest runs of texel rows each equal to the row above it ([row0, row1): every row in it
// is the first one) and of columns each equal to the column left of it, in straight RGBA8
// pixels: a panel's straight edges between its corners. A picture stretched repeats there too.
// Empty runs (first == last) when no two neighbours are equal or the pixels do not fit.
struct RepeatedRuns {
  int row0 = 0;
  int row1 = 0;
  int col0 = 0;
  int col1 = 0;
};
RepeatedRuns FindRepeatedRuns(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
