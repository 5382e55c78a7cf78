/*
 * Turns mouse positions into canvas positions in two steps, window to renderer output and then
 * output to canvas, and queues them as pointer events for the game's input. Pause and resume
 * changes go to the engine's application object instead. Closing is reported only through Pump's
 * return value, so the caller has to act on false.
 */
#include "app/window_events.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_render_backend.h"

namespace inkway {

engine::Vec2 OutputToCanvas(engine::Vec2 output_px, engine::Vec2 output_size) {
  engine::Camera camera;
  camera.SetOutputSize(output_size);
  const engine::Vec2 canvas = camera.OutputToCanvas(output_px);
  // An x of -30 becomes 0 and an x past kCanvasWidth becomes kCanvasWidth, so both edges are valid
  // results.
  return {std::clamp(canvas.x, 0.f, engine::Input::kCanvasWidth),
          std::clamp(canvas.y, 0.f, engine::Input::kCanvasHeight)};
}

WindowEventPump::WindowEventPump(engine::Engine& engine, engine::SdlRenderBackend& backend,
                                 engine::Input& input)
    : engine_(engine), backend_(backend), input_(input), window_id_(backend.windowId()) {}

engine::Vec2 WindowEventPump::ToCanvas(int window_x, int window_y) const {
  // SDL reports the mouse in window units, which can differ from output pixels on a high-DPI
  // display.
  const engine::Vec2 output =
      backend_.WindowToOutput({static_cast<float>(window_x), static_cast<float>(window_y)});
  return OutputToCanvas(output, backend_.OutputSize());
}

bool WindowEventPump::Pump() {
  using engine::PointerEvent;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // The loop keeps draining after this, and nothing sets open back to true.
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
        // The inner switch has not begun, so this break leaves the outer one and skips other
        // windows' events.
        if (event.window.windowID != window_id_) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising can also take the focus away, so NotifyPause may get the same value twice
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

}  // namespace inkway
