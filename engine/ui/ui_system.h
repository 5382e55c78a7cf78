#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/selectable.h"

namespace engine {

class GameObject;
class Graphic;
class RenderBackend;
class UiRenderer;

// The UI service: pointer routing for canvases and their drawing after the world.
//
// Pointer: add it after the Input service, so its PollInput runs on this frame's pointer. A
// press goes to the topmost graphic under the pointer that is a raycast target (passing its
// alpha test): highest canvas sortingOrder first, then the graphic drawn last. Any such graphic
// takes the press away from the world (Input::CapturePointerForUi), even a plain image or a
// non-interactable button, as the pointer is over the UI. The press then belongs to the first
// active Selectable at or above that graphic; if it is interactable it is pressed, dragged
// (sliders) and released; a button clicks when released over itself.
//
// Drawing: with a RenderSystem in the engine the UI draws as its overlay (on the first frame it
// registers itself); otherwise AttachBackend makes the Render hook draw straight onto a
// backend (tools, tests). Without either, everything but drawing still works (headless).
class UiSystem : public EngineService {
 public:
  struct Options {
    std::string font_path = FontLibrary::kDefaultRegularPath;
    std::string bold_font_path = FontLibrary::kDefaultBoldPath;
  };
  // Order of the UI among the render system's overlays (higher draws later).
  static constexpr int kOverlayOrder = 100;

  UiSystem();
  explicit UiSystem(Options options);
  ~UiSystem() override;

  FontLibrary& fonts() { return fonts_; }

  // The backend the Render hook draws onto when there is no RenderSystem; null stops it. The
  // backend must outlive this service or be detached first.
  void AttachBackend(RenderBackend* backend);

  // Keyboard for the focused element (an input field); the app forwards its text input and
  // key events. Dropped while nothing has the focus.
  void QueueTextInput(std::string utf8);
  void QueueKey(UiKey key);
  // Whether an element wants typed text (the app may show an on-screen keyboard).
  bool textInputActive() const { return static_cast<bool>(focused_); }
  Selectable* focused() const { return focused_.get(); }
  void ClearFocus();

  // The topmost raycast-target graphic at a pointer position (canvas pixels), or null.
  Graphic* Raycast(const Engine& engine, Vec2 pointer) const;
  // What the current press landed on (null when no press belongs to the UI).
  GameObject* pressedObject() const { return pressed_object_.get(); }

  ServicePhase phase() const override { return ServicePhase::kUi; }

  void PollInput(Engine& engine) override;
  void Render(Engine& engine) override;
  // Draws every active canvas onto `backend` (what the overlay and the Render hook call).
  void DrawCanvases(const Engine& engine, RenderBackend& backend, Vec2 output_size);

 private:
  struct KeyboardEvent {
    bool is_key = false;
    UiKey key = UiKey::Enter;
    std::string text;
  };

  void HookRenderSystem(Engine& engine);
  void PointerDown(const Engine& engine, Vec2 pointer);
  void PointerHeld(const Engine& engine, Vec2 pointer);
  void PointerUp(const Engine& engine, Vec2 pointer);
  void DeliverKeyboard();
  UiPointer PointerFor(const Engine& engine, const Selectable& target, Vec2 pointer) const;
  Vec2 ToCanvasOf(const GameObject& object, Vec2 pointer) const;

  FontLibrary fonts_;
  std::unique_ptr<UiRenderer> renderer_;
  RenderBackend* attached_ = nullptr;
  bool render_system_checked_ = false;
  bool drawn_by_render_system_ = false;
  Vec2 output_size_;

  Ref<GameObject> pressed_object_;
  Ref<Selectable> pressed_;
  Ref<Selectable> focused_;
  std::deque<KeyboardEvent> keyboard_;
};

}  // namespace engine
