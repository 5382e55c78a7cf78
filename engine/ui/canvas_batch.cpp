/*
 * Builds one draw list per active canvas by walking its object tree depth first, then sorts the
 * lists by sortingOrder. A nested canvas stops the outer walk and is reached through the loop over
 * canvases instead.
 */
#include "engine/ui/canvas_batch.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

void CollectGraphics(const GameObject& object, bool is_batch_root, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  if (!is_batch_root && object.GetComponent<Canvas>() != nullptr) return;  // its own batch
  // An object's own graphics go in before its children's, so children draw on top.
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (g->isActiveAndEnabled()) out.push_back(g);
  }
  for (const auto& child : object.children()) CollectGraphics(*child, false, out);
}

}  // namespace

std::vector<CanvasBatch> CollectCanvasBatches(const Engine& engine) {
  std::vector<CanvasBatch> batches;
  for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
    if (!canvas->isActiveAndEnabled()) continue;
    CanvasBatch batch;
    batch.canvas = canvas;
    CollectGraphics(canvas->gameObject(), true, batch.graphics);
    batches.push_back(std::move(batch));
  }
  // The sort must be stable so that canvases with equal orders keep the order FindObjectsOfType
  // gave them.
  std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
    return a.canvas->sortingOrder() < b.canvas->sortingOrder();
  });
  return batches;
}

}  // namespace engine
