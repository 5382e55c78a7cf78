/*
 * Draws the batches in the order given, so later canvases and graphics cover earlier ones. Each
 * graphic fills one shared mesh, which is cleared first, and Submit sends it to the backend: four
 * shifted copies if it has an active outline, then the graphic itself on top.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outline.h"

namespace engine {

void UiRenderer::Draw(const std::vector<CanvasBatch>& batches, Vec2 output_size) {
  for (const CanvasBatch& batch : batches) {
    const CanvasViewport viewport = ComputeCanvasViewport(output_size, batch.canvas->scaleMode());
    const UiDrawContext context{&text_, viewport.scale};
    for (const Graphic* graphic : batch.graphics) {
      mesh_.Clear();
      graphic->PopulateMesh(mesh_, context);
      if (mesh_.empty()) continue;
      const Outline* outline = graphic->gameObject().GetComponent<Outline>();
      if (outline != nullptr && outline->isActiveAndEnabled()) {
        const Vec2 d = outline->effectDistance();
        for (const Vec2 offset :
             {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
          Submit(mesh_, viewport, offset, outline);
        }
      }
      Submit(mesh_, viewport, {}, nullptr);
    }
  }
  text_.EndFrame();
}

void UiRenderer::Submit(const UiMesh& mesh, const CanvasViewport& viewport, Vec2 offset,
                        const Outline* outline) {
  // Works on a copy, since an outlined mesh is submitted five times and each pass must start from
  // the unmoved vertices.
  scratch_.assign(mesh.vertices.begin(), mesh.vertices.end());
  for (RenderVertex& v : scratch_) {
    // The offset is added before the mapping, so an outline's distance is in canvas pixels and
    // scales with the viewport.
    v.position = viewport.ToOutput(v.position + offset);
    if (outline != nullptr) {
      Color c = outline->effectColor();
      if (outline->useGraphicAlpha()) c.a *= v.color.a;
      v.color = c;
    }
  }
  backend_.DrawTriangles(mesh.texture, scratch_, mesh.indices);
}

}  // namespace engine
