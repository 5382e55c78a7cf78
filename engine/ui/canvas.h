#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// How a 1080x1920 canvas maps onto the real output: one uniform scale (the aspect ratio is
// always kept) and an offset that centres the canvas.
enum class CanvasScaleMode {
  Fit,          // the whole canvas is visible, letterboxed; the same mapping the camera and the
                // pointer use, so keep it unless a canvas really must fill one axis
  MatchWidth,   // canvas width = output width; top and bottom may be cut or barred
  MatchHeight,  // canvas height = output height; the sides may be cut or barred
};

struct CanvasViewport {
  float scale = 1.f;  // output pixels per canvas pixel
  Vec2 offset;        // output position of canvas pixel (0,0)

  Vec2 ToOutput(Vec2 canvas_px) const { return offset + canvas_px * scale; }
  Vec2 ToCanvas(Vec2 output_px) const { return (output_px - offset) / scale; }
};

CanvasViewport ComputeCanvasViewport(Vec2 output_size, CanvasScaleMode mode);

// The root of a UI tree. Its object's RectTransform (added at Awake when missing) spans the whole
// reference area. Canvases draw after the world, lower sortingOrder first; among equal orders
// the one later in the hierarchy draws on top. A Canvas below another one starts its own group
// with its own order: its elements are not drawn with the outer canvas.
class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  int sortingOrder() const { return sorting_order_; }
  void set_sortingOrder(int order) { sorting_order_ = order; }
  CanvasScaleMode scaleMode() const { return scale_mode_; }
  void set_scaleMode(CanvasScaleMode mode) { scale_mode_ = mode; }

  void Awake() override;

 private:
  int sorting_order_ = 0;
  CanvasScaleMode scale_mode_ = CanvasScaleMode::Fit;
};

}  // namespace engine
