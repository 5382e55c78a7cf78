/*
 * Runs a frame from the backend's BeginFrame to EndFrame and keeps the lists it draws from.
 * Renderers are held as weak-style references that are swept before drawing, then sorted into a
 * temporary list for each frame, while overlays are kept sorted as they are added. World drawing
 * happens inside a clip rectangle that is lifted before the overlays run. A requested screenshot
 * is taken after EndFrame, because it saves the last frame shown.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/triangle_batch.h"
#include "engine/render/world_renderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  camera_.SetOutputSize(backend_->OutputSize());
}

RenderSystem::~RenderSystem() = default;

SpriteLibrary& RenderSystem::sprites() {
  // Made on first use, and bound to this backend from then on.
  if (!sprites_) sprites_ = std::make_unique<SpriteLibrary>(*backend_);
  return *sprites_;
}

int RenderSystem::AddOverlay(Overlay overlay, int order) {
  const int token = next_overlay_token_++;
  // Stable insert: after every overlay of the same or lower order.
  auto it = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const OverlayEntry& e) { return o < e.order; });
  overlays_.insert(it, OverlayEntry{token, order, std::move(overlay)});
  return token;
}

void RenderSystem::RemoveOverlay(int token) {
  std::erase_if(overlays_, [token](const OverlayEntry& e) { return e.token == token; });
}

void RenderSystem::RequestScreenshot(std::string path, std::int64_t at_frame) {
  screenshot_path_ = std::move(path);
  screenshot_frame_ = at_frame;
}

void RenderSystem::Register(WorldRenderer* renderer) {
  if (renderer == nullptr) return;
  // Given once and left alone by Unregister, so a renderer that is disabled and enabled again
  // keeps its place among equal sorting orders.
  if (renderer->sequence_ == 0) renderer->sequence_ = next_sequence_++;
  for (const auto& r : renderers_) {
    if (r.get() == renderer) return;
  }
  renderers_.emplace_back(renderer);
}

void RenderSystem::Unregister(WorldRenderer* renderer) {
  // Dead references are swept out along with the one asked for.
  std::erase_if(renderers_,
                [renderer](const Ref<WorldRenderer>& r) { return !r || r.get() == renderer; });
}

void RenderSystem::Render(Engine& engine) {
  // Read again each frame so the camera follows a change of output size.
  camera_.SetOutputSize(backend_->OutputSize());
  backend_->BeginFrame(letterbox_);
  // DrawFrame dereferences every entry without a check, so dead ones must go first.
  std::erase_if(renderers_, [](const Ref<WorldRenderer>& r) { return !r; });
  if (backend_->WantsGeometry()) DrawFrame();
  backend_->EndFrame();
  if (!presented_) {
    presented_ = true;
    // Start-up is measured up to this line.
    Log::Info("First frame presented");
  }

  if (!screenshot_path_.empty() && engine.time().frame_count() >= screenshot_frame_) {
    const std::string path = std::move(screenshot_path_);
    // Cleared before saving, since a moved-from string has no guaranteed value. The request is
    // thus used up even when the save fails.
    screenshot_path_.clear();
    const bool ok = backend_->SaveScreenshot(path);
    last_screenshot_result_ = ok ? 1 : -1;
    if (ok) Log::Info("Screenshot written: " + path);
  }
}

void RenderSystem::DrawFrame() {
  // Canvas area in the camera's background colour, then the world clipped to it.
  const Vec2 vmin = camera_.ViewportMin();
  const Vec2 vmax = camera_.ViewportMax();
  TriangleBatch batch;
  const Vec2 quad[4] = {vmin, {vmax.x, vmin.y}, vmax, {vmin.x, vmax.y}};
  batch.AddQuad(quad, camera_.backgroundColor());
  // Flushed before the clip is set and before any renderer draws, so the background lies under the
  // world.
  batch.Flush(*backend_);
  backend_->SetClipRect(vmin, vmax);

  std::vector<WorldRenderer*> order;
  order.reserve(renderers_.size());
  for (const auto& r : renderers_) {
    if (r->isActiveAndEnabled()) order.push_back(r.get());
  }
  // Sequence numbers break ties, so the result does not depend on std::sort being stable.
  std::sort(order.begin(), order.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
    if (a->sorting_order_ != b->sorting_order_) return a->sorting_order_ < b->sorting_order_;
    return a->sequence_ < b->sequence_;
  });
  const RenderContext context{*backend_, camera_};
  for (WorldRenderer* r : order) r->Draw(context);

  if (debug_draw_ && debug_draw_enabled_) DrawDebugShapes();
  // A zero-size rectangle lifts the clip, letting overlays paint over the letterbox bars too.
  backend_->SetClipRect({}, {});

  // Overlays may add or remove overlays while drawing; walk a snapshot.
  const std::vector<OverlayEntry> overlays = overlays_;
  for (const auto& o : overlays) {
    if (o.fn) o.fn(*backend_, camera_);
  }
}

void RenderSystem::DrawDebugShapes() {
  std::vector<DebugShape> shapes;
  debug_draw_(shapes);
  TriangleBatch batch;
  // Lines are two canvas pixels wide but never under one output pixel: a scale of 0.25 gives 0.5,
  // raised to 1.
  const float width = std::max(1.f, 2.f * camera_.CanvasToOutputScale());
  for (const auto& s : shapes) {
    std::vector<Vec2> pts;
    pts.reserve(s.points.size());
    for (Vec2 p : s.points) pts.push_back(camera_.WorldToOutput(p));
    batch.AddPolyline(pts, width, s.color, s.closed);
  }
  batch.Flush(*backend_);
}

}  // namespace engine
