#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Input;
class SdlRenderBackend;
}  // namespace engine

namespace inkway {

// Output pixels to canvas pixels through the letterboxed uniform scale the renderer uses,
// clamped onto the canvas (a press on a letterbox bar lands on the nearest canvas edge).
engine::Vec2 OutputToCanvas(engine::Vec2 output_px, engine::Vec2 output_size);

// Drains SDL's event queue into the game: the left mouse button (touch arrives as mouse
// events) is the finger, minimise/focus loss pauses the application and restore resumes it.
class WindowEventPump {
 public:
  WindowEventPump(engine::Engine& engine, engine::SdlRenderBackend& backend, engine::Input& input);

  // Handles everything queued; false once the window was closed.
  bool Pump();

 private:
  engine::Vec2 ToCanvas(int window_x, int window_y) const;

  engine::Engine& engine_;
  engine::SdlRenderBackend& backend_;
  engine::Input& input_;
  std::uint32_t window_id_;
};

}  // namespace inkway
