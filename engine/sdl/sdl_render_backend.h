#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Inkway";
  bool resizable = true;
  bool vsync = true;
  bool software_renderer = false;  // always on with SDL_VIDEODRIVER=offscreen
  // Software rendering repaints only where a frame differs from the one before; off, every
  // frame is painted whole (the same pixels, slower).
  bool repaint_changes_only = true;
};

// SDL2 renderer backend. A hardware renderer draws each frame into an offscreen target the
// size of the output, then copies it to the window; screenshots read that target. The software
// renderer (always, with SDL_VIDEODRIVER=offscreen, which needs no display) draws straight into
// the window's surface, in its pixel format, and repaints only what changed; screenshots read
// that surface. The window's events are drained by WindowEventPump (sdl_window_events.h).
class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;

  Vec2 OutputSize() const override;
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(TextureId texture) override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(Vec2 min, Vec2 max) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& png_path) override;

  // SDL's id of the window, to match window events.
  std::uint32_t windowId() const;
  // Window coordinates (mouse events) to output pixels; they differ on high-DPI displays.
  Vec2 WindowToOutput(Vec2 window_px) const;
  const std::string& rendererName() const;
  // Runs `then` once, right after the first frame is presented (work the window's first frame
  // should not wait for).
  void CallAfterFirstPresent(std::function<void()> then);

 private:
  friend std::unique_ptr<SdlRenderBackend> CreateSdlRenderBackend(const WindowOptions&);
  struct Impl;
  explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens the window and its renderer (hardware, else software). Null, with an error line, when
// SDL video cannot start.
std::unique_ptr<SdlRenderBackend> CreateSdlRenderBackend(const WindowOptions& options = {});

}  // namespace engine
