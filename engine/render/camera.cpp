/*
 * Maps points between canvas and world, and fits the canvas into the output.
 */
#include "engine/render/camera.h"

#include <algorithm>

namespace engine {

void Camera::SetOrthographicSize(float half_height) {
  // PixelsPerUnit divides by this size, so zero, NaN and infinity are refused.
  if (half_height > 0.f && std::isfinite(half_height)) orthographic_size_ = half_height;
}

Vec2 Camera::WorldViewSize() const {
  const float height = 2.f * orthographic_size_;
  return {height * kCanvasWidth / kCanvasHeight, height};
}

Vec2 Camera::ScreenToWorld(Vec2 canvas_px) const {
  const float ppu = PixelsPerUnit();
  // Subtracting flips y: at the default size the top edge, y 0, lies 960 / 192 = 5 units above the
  // centre.
  return {position_.x + (canvas_px.x - kCanvasWidth * 0.5f) / ppu,
          position_.y - (canvas_px.y - kCanvasHeight * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const float ppu = PixelsPerUnit();
  return {kCanvasWidth * 0.5f + (world.x - position_.x) * ppu,
          kCanvasHeight * 0.5f - (world.y - position_.y) * ppu};
}

void Camera::SetOutputSize(Vec2 output_px) {
  if (!(output_px.x > 0.f && output_px.y > 0.f)) return;
  output_size_ = output_px;
  // The tighter axis decides: a 1080x2400 output gives scale 1 and bars of 240 above and below.
  scale_ = std::min(output_px.x / kCanvasWidth, output_px.y / kCanvasHeight);
  offset_ = (output_px - Vec2{kCanvasWidth, kCanvasHeight} * scale_) * 0.5f;
}

}  // namespace engine
