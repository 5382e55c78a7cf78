/*
 * Maps the reference canvas onto an output with one uniform scale and a centring offset, and adds
 * a canvas's missing RectTransform.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

CanvasViewport ComputeCanvasViewport(Vec2 output_size, CanvasScaleMode mode) {
  // Scale stays 1 for an empty output, which keeps ToCanvas from dividing by zero.
  if (output_size.x <= 0.f || output_size.y <= 0.f) return {};
  const float sx = output_size.x / Canvas::kReferenceWidth;
  const float sy = output_size.y / Canvas::kReferenceHeight;
  float scale = std::min(sx, sy);
  if (mode == CanvasScaleMode::MatchWidth) scale = sx;
  if (mode == CanvasScaleMode::MatchHeight) scale = sy;
  const Vec2 used{Canvas::kReferenceWidth * scale, Canvas::kReferenceHeight * scale};
  // A negative offset means cropping: MatchHeight on 1080x2400 gives scale 1.25, used width 1350
  // and offset x -135.
  return {scale, (output_size - used) * 0.5f};
}

void Canvas::Awake() {
  if (gameObject().GetComponent<RectTransform>() == nullptr) {
    gameObject().AddComponent<RectTransform>();
  }
}

}  // namespace engine
