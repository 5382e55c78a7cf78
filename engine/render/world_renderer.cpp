/*
 * Keeps a renderer's registration in step with its enabled state; without a RenderSystem service
 * both calls do nothing.
 */
#include "engine/render/world_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

void WorldRenderer::OnEnable() {
  if (auto* rs = engine().service<RenderSystem>()) rs->Register(this);
}

void WorldRenderer::OnDisable() {
  if (auto* rs = engine().service<RenderSystem>()) rs->Unregister(this);
}

}  // namespace engine
