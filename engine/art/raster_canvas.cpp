#include "engine/art/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Shade(Color c, float factor) {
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
  const float len2 = std::max(Dot(d, d), 1e-6f);
  return [=](Vec2 p) {
    return Mix(c0, c1, Clamp01(Dot(p - p0, d) / len2));
  };
}

RasterCanvas::RasterCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.f) {}

void RasterCanvas::Fill(const Shape& shape, const Paint& paint) {
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x - 1.f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y - 1.f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.max.x + 1.f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.max.y + 1.f)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float coverage = Clamp01(0.5f - shape.sdf(p));
      if (coverage <= 0.f) continue;
      const Color c = paint(p);
      const float a = Clamp01(c.a) * coverage;
      float* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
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
  Fill(shape.Grow(outline), outline_color);
  Fill(shape, fill);
}

void RasterCanvas::FillAll(const Paint& paint) {
  Fill(RoundedRect({-2.f, -2.f},
                   {static_cast<float>(width_) + 2.f, static_cast<float>(height_) + 2.f}, 0.f),
       paint);
}

namespace {

// std::lround(Clamp01(v) * 255) without the library call: halves round up, NaN gives 0.
std::uint8_t ToByte(float v) {
  const float x = Clamp01(v) * 255.f;
  if (!(x >= 0.f)) return 0;
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

Image RasterCanvas::ToImage() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(px_.size());
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    const float inv = a > 1e-6f ? 1.f / a : 0.f;
    for (std::size_t k = 0; k < 3; ++k) {
      img.rgba[i + k] = ToByte(px_[i + k] * inv);
    }
    img.rgba[i + 3] = ToByte(a);
  }
  return img;
}

}  // namespace engine::art
