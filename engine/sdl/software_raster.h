#pragma once

#include <cstdint>

#include "engine/render/opaque_rect.h"

namespace engine::software {

// 32-bit pixels with red in bits 16-23, green in 8-15 and blue in 0-7: the window surface's
// layouts the software renderer has fast paths for (RGB888, whose top byte is unused, and
// ARGB8888).
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
  bool has_alpha = false;  // ARGB8888
};

// A picture's pixels in the same layout, read only.
struct Texels {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  bool has_alpha = false;  // ARGB8888; else opaque in the frame's own layout
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The part two rectangles share; empty when they do not meet.
PixelRect Intersect(PixelRect a, PixelRect b);

struct Rgba8 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// One corner of a triangle, placed as SDL's software renderer places it: on whole output pixels
// and whole texels (both truncated toward zero).
struct Corner {
  int x = 0;
  int y = 0;
  int u = 0;
  int v = 0;
  Rgba8 color;
};

enum class Blend { kCopy, kAlpha };

// These fill the same pixels with the same values as SDL 2's software renderer does for one
// triangle or rectangle (pixel centres, top-left rule, integer rounding of each blend), only
// without its per-triangle scratch surfaces and per-pixel divisions. Everything is clipped to
// `clip` and the buffer.

// An untextured triangle, its colour interpolated between the corners.
void FillTriangle(const PixelBuffer& dst, PixelRect clip, const Corner (&corners)[3], Blend blend);

// A triangle of `src`, sampled at the nearest texel and modulated by the corners' colours.
void TextureTriangle(const PixelBuffer& dst, PixelRect clip, const Texels& src,
                     const Corner (&corners)[3], Blend blend);

// A rectangle in one colour: copied, or blended as the renderer blends a filled rectangle.
void FillRect(const PixelBuffer& dst, PixelRect clip, PixelRect rect, Rgba8 color, Blend blend);

// `src_rect` of `src` copied unscaled with its top-left corner at (x, y), modulated by
// `modulate` (the texture's colour and alpha mod): the renderer's blit. False, painting nothing,
// for a combination not painted the renderer's way here (the caller lets SDL copy it).
bool CopyRect(const PixelBuffer& dst, PixelRect clip, const Texels& src, PixelRect src_rect, int x,
              int y, Rgba8 modulate, Blend blend);

// Part of `src_rect` of `src` stretched to a picture of `width` x `height`, as SDL 2's bilinear
// stretch paints it with SSE2 or NEON (samples at pixel centres, 7-bit weights, the vertical
// blend kept whole until the horizontal one; past the first and last texel centres the edge
// texel). `part` (in the stretched picture) is written to `out`, `out_pitch` pixels a row.
// False, writing nothing, where it would not come out the same here: a source under two texels
// or over 32767 a side, a size over 65535, or a build for neither instruction set. `runs`
// (texels of `src`), when given, names rows and columns equal to their neighbours: the
// stretched pixels reading only those are copied, not worked out again.
bool StretchLinear(const Texels& src, PixelRect src_rect, int width, int height, PixelRect part,
                   std::uint32_t* out, int out_pitch, const RepeatedRuns* runs = nullptr);

// The stretched pixels [first, last) of a side of `dst_n` from `src_n` texels that read no
// texel outside [lo, hi) (texels counted from the stretched part's first): where every texel
// in that range is one value, so are they. Empty (first == last) if none.
struct PixelSpan {
  int first = 0;
  int last = 0;
};
PixelSpan StretchedWithin(int src_n, int dst_n, int lo, int hi, bool columns);

}  // namespace engine::software
