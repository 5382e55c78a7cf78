/*
 * Shapes are rasterised by sampling their signed distance at pixel centres, turning it into
 * coverage and blending the paint over a premultiplied float buffer. Sampling happens in painter
 * units, while the loops and the buffer use pixels, with scale_ converting between them. Call
 * order is layer order, since a later Fill covers earlier ones. ToImage and CopyRowsInto convert
 * the rows held to straight bytes and leave the buffer unchanged.
 */
#include "engine/art/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Shade(Color c, float factor) {
  // Above 1 the excess is the share of the way to white: 1.25 lifts a channel of 0.4 to 0.55, and
  // 2 or more gives plain white.
  if (factor <= 1.f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  const float t = std::min(factor - 1.f, 1.f);
  return {Lerp(c.r, 1.f, t), Lerp(c.g, 1.f, t), Lerp(c.b, 1.f, t), c.a};
}

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

Paint Solid(Color c) {
  return [c](Vec2) {
    return c;
  };
}

Paint Gradient(Vec2 p0, Color c0, Vec2 p1, Color c1) {
  const Vec2 d = p1 - p0;
  // The floor avoids dividing by zero when both ends coincide; the fill is then c0 throughout.
  const float len2 = std::max(Dot(d, d), 1e-6f);
  return [=](Vec2 p) {
    return Mix(c0, c1, Clamp01(Dot(p - p0, d) / len2));
  };
}

RasterCanvas::RasterCanvas(int width, int height)
    : RasterCanvas(width, height, 1.f, 0, std::max(1, height)) {}

// Sizes and rows are clamped first because the buffer size is computed from them, which relies on
// px_ being declared after those members.
RasterCanvas::RasterCanvas(int pixel_width, int pixel_height, float scale, int row_begin,
                           int row_end)
    : pixel_width_(std::max(1, pixel_width)),
      pixel_height_(std::max(1, pixel_height)),
      scale_(scale > 0.f && std::isfinite(scale) ? scale : 1.f),
      units_per_pixel_(1.f / scale_),
      row_begin_(std::clamp(row_begin, 0, pixel_height_)),
      row_end_(std::clamp(row_end, row_begin_, pixel_height_)),
      px_(static_cast<std::size_t>(pixel_width_) * static_cast<std::size_t>(row_end_ - row_begin_) *
              4,
          0.f) {
  // A 96-pixel-wide thumbnail at scale 0.5 reports 192 units, the width its painter draws in.
  width_ = static_cast<int>(std::lround(static_cast<float>(pixel_width_) * units_per_pixel_));
  height_ = static_cast<int>(std::lround(static_cast<float>(pixel_height_) * units_per_pixel_));
}

void RasterCanvas::Fill(const Shape& shape, const Paint& paint) {
  // The extra pixel around the box keeps the soft edge, which reaches half a pixel outside the
  // shape.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * scale_ - 1.f)));
  const int y0 = std::max(row_begin_, static_cast<int>(std::floor(shape.min.y * scale_ - 1.f)));
  const int x1 =
      std::min(pixel_width_ - 1, static_cast<int>(std::ceil(shape.max.x * scale_ + 1.f)));
  const int y1 = std::min(row_end_ - 1, static_cast<int>(std::ceil(shape.max.y * scale_ + 1.f)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) * units_per_pixel_,
                   (static_cast<float>(y) + 0.5f) * units_per_pixel_};
      // The distance is in painter units; smoothing stays one pixel wide.
      const float coverage = Clamp01(0.5f - shape.sdf(p) * scale_);
      if (coverage <= 0.f) continue;
      const Color c = paint(p);
      const float a = Clamp01(c.a) * coverage;
      float* d =
          &px_[(static_cast<std::size_t>(y - row_begin_) * static_cast<std::size_t>(pixel_width_) +
                static_cast<std::size_t>(x)) *
               4];
      d[0] = c.r * a + d[0] * (1.f - a);
      d[1] = c.g * a + d[1] * (1.f - a);
      d[2] = c.b * a + d[2] * (1.f - a);
      d[3] = a + d[3] * (1.f - a);
    }
  }
}

void RasterCanvas::FillOutlined(const Shape& shape, Color fill, Color outline_color,
                                float outline) {
  FillOutlined(shape, Solid(fill), outline_color, outline);
}

void RasterCanvas::FillOutlined(const Shape& shape, const Paint& fill, Color outline_color,
                                float outline) {
  // The grown shape goes down first and the fill covers its middle, leaving the outline as a rim.
  // A translucent fill lets the outline colour show through.
  Fill(shape.Grow(outline), outline_color);
  Fill(shape, fill);
}

void RasterCanvas::FillAll(const Paint& paint) {
  // Reaching two units past the borders keeps the border pixels clear of the rectangle's soft
  // edge.
  Fill(RoundedRect({-2.f, -2.f},
                   {static_cast<float>(width_) + 2.f, static_cast<float>(height_) + 2.f}, 0.f),
       paint);
}

namespace {

// std::lround(Clamp01(v) * 255) without the library call: halves round up, NaN gives 0.
std::uint8_t ToByte(float v) {
  const float x = Clamp01(v) * 255.f;
  // Written as a negated test so that NaN is caught too, before the cast to int.
  if (!(x >= 0.f)) return 0;
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Premultiplied floats to straight bytes.
void ToBytes(const std::vector<float>& px, std::uint8_t* out) {
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const float a = px[i + 3];
    // Almost clear pixels get black colour bytes instead of a division by a tiny alpha.
    const float inv = a > 1e-6f ? 1.f / a : 0.f;
    for (std::size_t k = 0; k < 3; ++k) {
      out[i + k] = ToByte(px[i + k] * inv);
    }
    out[i + 3] = ToByte(a);
  }
}

}  // namespace

Image RasterCanvas::ToImage() const {
  Image img;
  img.width = pixel_width_;
  img.height = row_end_ - row_begin_;
  img.rgba.resize(px_.size());
  ToBytes(px_, img.rgba.data());
  return img;
}

void RasterCanvas::CopyRowsInto(Image& picture) const {
  // A picture of another size is left untouched, as the row offset below would not fit it.
  if (picture.width != pixel_width_ || picture.height != pixel_height_ ||
      picture.rgba.size() <
          static_cast<std::size_t>(pixel_width_) * static_cast<std::size_t>(pixel_height_) * 4) {
    return;
  }
  ToBytes(px_, picture.rgba.data() + static_cast<std::ptrdiff_t>(row_begin_) * pixel_width_ * 4);
}

}  // namespace engine::art
