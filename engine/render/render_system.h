#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace engine {

class SpriteLibrary;
class WorldRenderer;

// A world-space outline the physics debug view wants drawn (a segment is two points).
struct DebugShape {
  std::vector<Vec2> points;
  bool closed = false;
  Color color{0.f, 1.f, 0.f, 1.f};
};

// Draws a frame at the engine's Render hook:
//   clear -> world renderers by (sortingOrder, first-enable order) -> debug shapes
//   -> overlays in (order, registration) -> present -> pending screenshot.
// It owns the backend and the main camera. Overlays are how screen-space layers (the UI
// canvas, a fullscreen ad) draw on top of the world: they receive the backend and the camera,
// whose CanvasToOutput maps 1080x1920 canvas pixels into the output.
class RenderSystem : public EngineService {
 public:
  using Overlay = std::function<void(RenderBackend&, const Camera&)>;
  using DebugDrawSource = std::function<void(std::vector<DebugShape>&)>;

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  RenderBackend& backend() { return *backend_; }
  // The art kit's sprites, uploaded to this backend (and released before it goes).
  SpriteLibrary& sprites();
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  // Colour of the letterbox bars around the canvas.
  void SetLetterboxColor(Color c) { letterbox_ = c; }

  // Returns a token for RemoveOverlay. Higher order draws later (on top).
  int AddOverlay(Overlay overlay, int order = 0);
  void RemoveOverlay(int token);

  // Physics (or anything else) can yield world-space outlines each frame; empty disables.
  void SetDebugDraw(DebugDrawSource source) { debug_draw_ = std::move(source); }
  void SetDebugDrawEnabled(bool enabled) { debug_draw_enabled_ = enabled; }

  // Writes a PNG right after frame `at_frame` (the engine's frame_count, 0 = first frame) is
  // rendered; a frame already past is taken at the next render.
  void RequestScreenshot(std::string path, std::int64_t at_frame);
  bool screenshotPending() const { return !screenshot_path_.empty(); }
  // Result of the last screenshot taken: 0 none yet, 1 written, -1 failed.
  int lastScreenshotResult() const { return last_screenshot_result_; }

  // Renderers call these from OnEnable/OnDisable.
  void Register(WorldRenderer* renderer);
  void Unregister(WorldRenderer* renderer);
  std::size_t rendererCount() const { return renderers_.size(); }

  ServicePhase phase() const override { return ServicePhase::kRender; }

  void Render(Engine& engine) override;

 private:
  struct OverlayEntry {
    int token;
    int order;
    Overlay fn;
  };
  void DrawFrame();  // the world, then the overlays
  void DrawDebugShapes();

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<SpriteLibrary> sprites_;  // after backend_: destroyed first
  Camera camera_;
  Color letterbox_{0.f, 0.f, 0.f, 1.f};
  std::vector<Ref<WorldRenderer>> renderers_;
  std::uint64_t next_sequence_ = 1;
  std::vector<OverlayEntry> overlays_;
  int next_overlay_token_ = 1;
  DebugDrawSource debug_draw_;
  bool debug_draw_enabled_ = true;
  std::string screenshot_path_;
  std::int64_t screenshot_frame_ = 0;
  int last_screenshot_result_ = 0;
  bool presented_ = false;
};

}  // namespace engine
