#pragma once

#include "engine/core/math.h"

namespace engine {

// Orthographic camera for the portrait game. Three spaces meet here:
//   canvas - the 1080x1920 reference layout, origin top-left, y down (input and UI use it);
//   world  - metres, y up, centred on position(); the canvas height shows 2*orthographicSize;
//   output - the real window/offscreen pixels; the canvas is scaled uniformly into them and
//            letterboxed (centred bars) when the aspect ratios differ.
// A plain value: the RenderSystem owns the main camera, tools may build their own.
class Camera {
 public:
  static constexpr float kCanvasWidth = 1080.f;
  static constexpr float kCanvasHeight = 1920.f;
  static constexpr float kDefaultOrthographicSize = 5.f;  // half of the 10 visible units

  Vec2 position() const { return position_; }
  void SetPosition(Vec2 world_center) { position_ = world_center; }
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float half_height);  // ignored unless > 0
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  // Canvas pixels per world unit (192 at the default size).
  float PixelsPerUnit() const { return kCanvasHeight / (2.f * orthographic_size_); }
  // Visible world extent (width, height) of the canvas.
  Vec2 WorldViewSize() const;

  Vec2 ScreenToWorld(Vec2 canvas_px) const;
  Vec2 WorldToScreen(Vec2 world) const;

  // Output (window) mapping. Until SetOutputSize the output equals the canvas.
  void SetOutputSize(Vec2 output_px);
  Vec2 outputSize() const { return output_size_; }
  float CanvasToOutputScale() const { return scale_; }
  Vec2 CanvasToOutput(Vec2 canvas_px) const { return offset_ + canvas_px * scale_; }
  Vec2 OutputToCanvas(Vec2 output_px) const { return (output_px - offset_) / scale_; }
  Vec2 WorldToOutput(Vec2 world) const { return CanvasToOutput(WorldToScreen(world)); }
  // Output-pixel rectangle the canvas occupies (inside the letterbox bars).
  Vec2 ViewportMin() const { return offset_; }
  Vec2 ViewportMax() const { return offset_ + Vec2{kCanvasWidth, kCanvasHeight} * scale_; }

 private:
  Vec2 position_;
  float orthographic_size_ = kDefaultOrthographicSize;
  Color background_{0.53f, 0.81f, 0.98f, 1.f};
  Vec2 output_size_{kCanvasWidth, kCanvasHeight};
  float scale_ = 1.f;
  Vec2 offset_;
};

}  // namespace engine
