/*
 * Appends a rect to a mesh as four corner vertices and two indexed triangles, with the corners
 * already mapped to the canvas.
 */
#include "engine/ui/ui_mesh.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void UiMesh::AddQuad(const RectTransform& rt, UiRect local, Vec2 uv_min, Vec2 uv_max, Color color) {
  // Taken before the pushes, so the indices point at this quad's own vertices: with 4 stored
  // already they are 4, 5, 6, 4, 6, 7.
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({rt.LocalToCanvas(local.min), color, uv_min});
  vertices.push_back({rt.LocalToCanvas({local.max.x, local.min.y}), color, {uv_max.x, uv_min.y}});
  vertices.push_back({rt.LocalToCanvas(local.max), color, uv_max});
  vertices.push_back({rt.LocalToCanvas({local.min.x, local.max.y}), color, {uv_min.x, uv_max.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

}  // namespace engine
