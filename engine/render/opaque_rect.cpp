#include "engine/render/opaque_rect.h"

#include <vector>

namespace engine {

std::optional<TexelRect> OpaqueInnerRect(int width, int height,
                                         std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return std::nullopt;
  }
  const auto opaque = [&](int x, int y) {
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return rgba[pixel * 4 + 3] == 255;
  };
  if (!opaque(width / 2, height / 2)) return std::nullopt;
  // Row by row, the run of opaque texels ending at each column is a histogram; its largest
  // rectangle is found with a stack of rising bars (each bar pushed and popped once).
  std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);  // one zero bar past the end
  std::vector<int> stack;
  stack.reserve(run.size());
  long long best_area = 0;
  TexelRect best;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int& r = run[static_cast<std::size_t>(x)];
      r = opaque(x, y) ? r + 1 : 0;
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

}  // namespace engine
