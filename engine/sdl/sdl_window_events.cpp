/*
 * Turns SDL's event queue into pointer events on the canvas and pause notices for the application,
 * and holds windowed frames to real time. RunWindowLoop pumps the queue before each engine frame,
 * so a frame runs after the input that arrived ahead of it. WindowPacer serves frames driven
 * elsewhere: it empties the same queue but acts only on closing. Polling removes an event, so
 * whichever of the two drains it is the only one to see it.
 */
#include "engine/sdl/sdl_window_events.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/sdl/sdl_render_backend.h"
#include "engine/time/time.h"

namespace engine {

Vec2 OutputToCanvas(Vec2 output_px, Vec2 output_size) {
  Camera camera;
  camera.SetOutputSize(output_size);
  const Vec2 canvas = camera.OutputToCanvas(output_px);
  return {std::clamp(canvas.x, 0.f, Input::kCanvasWidth),
          std::clamp(canvas.y, 0.f, Input::kCanvasHeight)};
}

WindowEventPump::WindowEventPump(Engine& engine, SdlRenderBackend& backend, Input& input)
    : engine_(engine), backend_(backend), input_(input), window_id_(backend.windowId()) {}

Vec2 WindowEventPump::ToCanvas(int window_x, int window_y) const {
  const Vec2 output =
      backend_.WindowToOutput({static_cast<float>(window_x), static_cast<float>(window_y)});
  return OutputToCanvas(output, backend_.OutputSize());
}

bool WindowEventPump::Pump() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // Noted, not returned at once: events queued behind this one are still handled.
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.windowID == window_id_ && event.button.button == SDL_BUTTON_LEFT) {
          input_.Queue({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                          : PointerEvent::Type::Up,
                        ToCanvas(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.windowID == window_id_) {
          input_.Queue({PointerEvent::Type::Move, ToCanvas(event.motion.x, event.motion.y)});
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != window_id_) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising can also cost the window its focus, so the same notice may arrive twice
            // in a row.
            engine_.app().NotifyPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.app().NotifyPause(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        engine_.app().NotifyPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        engine_.app().NotifyPause(false);
        break;
      default:
        break;
    }
  }
  return open;
}

void WindowPacer::operator()() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closed_ = true;
    }
  }
  if (closed_) return;
  const double now = clock_.RealSecondsSinceStartup();
  const double wait = frame_seconds_ - (now - last_);
  // At 60 hz with 5 ms gone since `last_`, about 11.67 ms remain and the cast sleeps 11; a late
  // frame does not sleep.
  if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  // Read again after the delay: taken from `now`, the sleep would count as the next frame's work
  // and shorten its wait.
  last_ = clock_.RealSecondsSinceStartup();
}

void RunWindowLoop(Engine& engine, SdlRenderBackend& window, std::optional<std::int64_t> frames) {
  constexpr double kFrameSeconds = 1.0 / 60.0;
  WindowEventPump pump(engine, window, *engine.service<Input>());
  const Clock& clock = engine.clock();
  double last = clock.RealSecondsSinceStartup();
  for (std::int64_t i = 0; !frames || i < *frames; ++i) {
    // Checked before the frame, so none runs once the window has closed.
    if (!pump.Pump()) break;
    const double now = clock.RealSecondsSinceStartup();
    // A long stall (a dragged window, a debugger) is not replayed as one huge frame.
    const double dt = std::clamp(now - last, 0.0, double{Time::kMaximumDeltaTime});
    // Set to `now`, not `last + dt`, so time cut off by the clamp is dropped rather than carried
    // into later frames.
    last = now;
    engine.Frame(dt);
    // Vsync paces presenting; drivers without it (offscreen) are held near 60 fps here.
    const double spent = clock.RealSecondsSinceStartup() - now;
    // The test also keeps a negative remainder from reaching the unsigned cast.
    if (spent < kFrameSeconds) {
      SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
  }
}

}  // namespace engine
