#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// A rectangle of texels, [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The largest rectangle of fully opaque texels in straight RGBA8 pixels (width x height, rows
// top first): what a picture with soft edges or rounded corners (a panel) hides of whatever is
// drawn under it. None when the centre texel is not opaque (text, outlines, glows: nothing
// worth finding) or no such rectangle exists.
std::optional<TexelRect> OpaqueInnerRect(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
