#pragma once

#include <functional>

#include "engine/art/image.h"
#include "engine/art/shape.h"
#include "engine/core/math.h"

namespace engine::art {

// Colour of a fill at a pixel (lets fills be gradients or patterns).
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
// Linear gradient from c0 at p0 to c1 at p1, clamped beyond.
Paint Gradient(Vec2 p0, Color c0, Vec2 p1, Color c1);

// A small software painter: shapes are composited "over" into a premultiplied float buffer,
// with coverage from the shape's distance (one pixel of smoothing).
class RasterCanvas {
 public:
  RasterCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }
  // Shape drawn with an outline of `outline` pixels around it.
  void FillOutlined(const Shape& shape, Color fill, Color outline_color, float outline);
  void FillOutlined(const Shape& shape, const Paint& fill, Color outline_color, float outline);
  // Whole canvas.
  void FillAll(const Paint& paint);

  Image ToImage() const;

 private:
  int width_;
  int height_;
  std::vector<float> px_;  // premultiplied RGBA
};

Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter (towards white)
Color WithAlpha(Color c, float a);

}  // namespace engine::art
