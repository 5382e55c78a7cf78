#pragma once

#include <vector>

#include "engine/render/render_backend.h"
#include "engine/ui/canvas_batch.h"
#include "engine/ui/text_texture_cache.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class FontLibrary;
class Outline;
struct CanvasViewport;

// Turns canvas batches into backend draw calls: each graphic's mesh mapped from canvas pixels
// into output pixels through its canvas's viewport, outline copies first.
class UiRenderer {
 public:
  UiRenderer(RenderBackend& backend, FontLibrary& fonts)
      : backend_(backend), text_(backend, fonts) {}

  RenderBackend& backend() const { return backend_; }
  TextTextureCache& textCache() { return text_; }

  void Draw(const std::vector<CanvasBatch>& batches, Vec2 output_size);

 private:
  void Submit(const UiMesh& mesh, const CanvasViewport& viewport, Vec2 offset,
              const Outline* outline);

  RenderBackend& backend_;
  TextTextureCache text_;
  UiMesh mesh_;
  std::vector<RenderVertex> scratch_;
};

}  // namespace engine
