#pragma once

#include <functional>
#include <vector>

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
//
// Painters draw in their own units, `width()` x `height()`; a canvas may hold the picture at
// another `scale` (pixels a unit: a thumbnail of a big picture) and only some of its pixel rows
// (a band: a big picture painted a band at a time never holds its whole float buffer). At scale
// 1 a band's pixels are exactly the whole canvas's pixels in those rows.
class RasterCanvas {
 public:
  RasterCanvas(int width, int height);
  // `pixel_width` x `pixel_height` pixels at `scale` pixels a painter unit, holding pixel rows
  // [row_begin, row_end).
  RasterCanvas(int pixel_width, int pixel_height, float scale, int row_begin, int row_end);

  // In painter units.
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }
  // Shape drawn with an outline of `outline` pixels around it.
  void FillOutlined(const Shape& shape, Color fill, Color outline_color, float outline);
  void FillOutlined(const Shape& shape, const Paint& fill, Color outline_color, float outline);
  // Whole canvas.
  void FillAll(const Paint& paint);

  // The rows held, as straight RGBA8.
  Image ToImage() const;
  // Writes the rows held into their place in `picture`, a whole picture of this canvas's pixel
  // size.
  void CopyRowsInto(Image& picture) const;

 private:
  int width_;
  int height_;
  int pixel_width_;
  int pixel_height_;
  float scale_ = 1.f;
  float units_per_pixel_ = 1.f;
  int row_begin_ = 0;
  int row_end_ = 0;
  std::vector<float> px_;  // premultiplied RGBA of rows [row_begin_, row_end_)
};

Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter (towards white)
Color WithAlpha(Color c, float a);

}  // namespace engine::art
