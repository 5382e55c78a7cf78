#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace engine {

// What a renderer draws with: the backend (output pixels) and the camera that maps world
// points into them.
struct RenderContext {
  RenderBackend& backend;
  const Camera& camera;
};

// Base of every component drawn in the world (sprites, lines, particles, skeletons). While it
// is active and enabled it is registered with the RenderSystem, which draws renderers by
// sortingOrder, ties broken by the order they were first enabled (creation order in practice).
class WorldRenderer : public Component {
 public:
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

  virtual void Draw(const RenderContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int sorting_order_ = 0;
  std::uint64_t sequence_ = 0;  // set by the RenderSystem on first registration
};

}  // namespace engine
