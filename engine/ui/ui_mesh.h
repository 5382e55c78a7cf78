#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

// Geometry one graphic draws: triangles in canvas pixels with one texture (0 = flat colour).
struct UiMesh {
  TextureId texture = 0;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;

  bool empty() const { return indices.empty(); }
  void Clear() {
    texture = 0;
    vertices.clear();
    indices.clear();
  }
  // A quad over `local` (the rect's local space), mapped through its transform to the canvas.
  void AddQuad(const RectTransform& rt, UiRect local, Vec2 uv_min, Vec2 uv_max, Color color);
};

}  // namespace engine
