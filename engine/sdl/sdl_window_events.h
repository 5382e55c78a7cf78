#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/time/clock.h"

namespace engine {

class Engine;
class Input;
class SdlRenderBackend;

// Output pixels to canvas pixels through the letterboxed uniform scale the renderer uses,
// clamped onto the canvas (a press on a letterbox bar lands on the nearest canvas edge).
Vec2 OutputToCanvas(Vec2 output_px, Vec2 output_size);

// Drains SDL's event queue into the game: the left mouse button (touch arrives as mouse
// events) is the finger, minimise/focus loss pauses the application and restore resumes it.
class WindowEventPump {
 public:
  WindowEventPump(Engine& engine, SdlRenderBackend& backend, Input& input);

  // Handles everything queued; false once the window was closed.
  bool Pump();

 private:
  Vec2 ToCanvas(int window_x, int window_y) const;

  Engine& engine_;
  SdlRenderBackend& backend_;
  Input& input_;
  std::uint32_t window_id_;
};

// Paces a window whose frames someone else runs (a replay): each call drains the window's events
// and holds the frame to 1 / hz of real time. Once the window is closed the calls return at
// once, so the rest of the play runs unpaced and still reports.
class WindowPacer {
 public:
  explicit WindowPacer(double hz) : frame_seconds_(1.0 / hz) {}
  void operator()();

 private:
  SystemClock clock_;
  double frame_seconds_;
  double last_ = 0.0;
  bool closed_ = false;
};

// The windowed frame loop: drains the window's events, runs a frame of real elapsed time (a
// long stall is not replayed as one huge frame) and holds the pace near 60 fps where vsync
// does not. Ends when the window closes or after `frames` frames.
void RunWindowLoop(Engine& engine, SdlRenderBackend& window, std::optional<std::int64_t> frames);

}  // namespace engine
