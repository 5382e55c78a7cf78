/*
 * Draws a list of points as one thick line: Draw takes a copy in world space, maps it through the
 * camera to output coordinates and flushes it as one batch, leaving the stored points untouched.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/triangle_batch.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  const Vec2 fill = points_.empty() ? Vec2{} : points_.back();
  // Growing from 2 points to 5 repeats the second three times; an empty list grows with default
  // points, and shrinking ignores the fill.
  points_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec2 p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = p;
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPositions() const {
  if (use_world_space_) return points_;
  std::vector<Vec2> out;
  out.reserve(points_.size());
  for (Vec2 p : points_) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::Draw(const RenderContext& context) {
  if (points_.empty()) return;
  const Camera& cam = context.camera;
  std::vector<Vec2> pts = WorldPositions();
  for (Vec2& p : pts) p = cam.WorldToOutput(p);
  // Widths need the camera's scale too, or thickness would not follow the points' zoom.
  const float px_per_unit = cam.PixelsPerUnit() * cam.CanvasToOutputScale();
  TriangleBatch batch;
  batch.AddPolyline(pts, start_width_ * px_per_unit, end_width_ * px_per_unit, start_color_,
                    end_color_, loop_);
  batch.Flush(context.backend);
}

}  // namespace engine
