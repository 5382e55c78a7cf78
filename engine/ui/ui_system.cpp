/*
 * Each frame PollInput turns the pointer state into presses, drags and releases on Selectables,
 * then hands the queued keyboard events to the focused one. A press, a drag and a release each
 * cast into the canvas batches anew, so they follow a UI that changes between them. Drawing goes
 * through one UiRenderer, driven by the render system's overlay or else by Render, and stores the
 * output size that pointer mapping uses.
 */
#include "engine/ui/ui_system.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batch.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"

namespace engine {
namespace {

// The first active Selectable at or above the object: the element a press on it belongs to.
Selectable* FindSelectable(GameObject* object) {
  // A non-interactable Selectable is still returned, so a disabled button keeps the press from
  // reaching an interactable parent.
  for (GameObject* o = object; o != nullptr; o = o->parent()) {
    for (Selectable* s : o->GetComponents<Selectable>()) {
      if (s->isActiveAndEnabled()) return s;
    }
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem() : UiSystem(Options{}) {}

UiSystem::UiSystem(Options options)
    : fonts_(std::move(options.font_path), std::move(options.bold_font_path)),
      output_size_{Canvas::kReferenceWidth, Canvas::kReferenceHeight} {}

// The renderer's textures are left to the backend (it may be gone already at shutdown).
UiSystem::~UiSystem() = default;

void UiSystem::AttachBackend(RenderBackend* backend) {
  attached_ = backend;
  // A renderer is bound to one backend for life. DrawCanvases makes a new one when it next needs
  // it.
  if (renderer_ && backend != &renderer_->backend()) renderer_.reset();
}

void UiSystem::QueueTextInput(std::string utf8) {
  keyboard_.push_back({false, UiKey::Enter, std::move(utf8)});
}

void UiSystem::QueueKey(UiKey key) {
  keyboard_.push_back({true, key, {}});
}

void UiSystem::ClearFocus() {
  // The focus is dropped before the callback, so OnDeselect sees nothing focused and a nested
  // ClearFocus does nothing.
  Ref<Selectable> was = focused_;
  focused_.reset();
  if (was) was->OnDeselect();
}

Vec2 UiSystem::ToCanvasOf(const GameObject& object, Vec2 pointer) const {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  const CanvasScaleMode mode = canvas ? canvas->scaleMode() : CanvasScaleMode::Fit;
  if (mode == CanvasScaleMode::Fit) return pointer;  // the pointer's own mapping
  // The pointer arrives in the Fit mapping, so for any other mode it goes back to output pixels
  // and then through that canvas's own viewport.
  const Vec2 output = ComputeCanvasViewport(output_size_, CanvasScaleMode::Fit).ToOutput(pointer);
  return ComputeCanvasViewport(output_size_, mode).ToCanvas(output);
}

Graphic* UiSystem::Raycast(const Engine& engine, Vec2 pointer) const {
  const std::vector<CanvasBatch> batches = CollectCanvasBatches(engine);
  // Both loops run backwards through the drawing order, so what was drawn last, and lies on top,
  // is asked first.
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    const Vec2 point = ToCanvasOf(batch->canvas->gameObject(), pointer);
    for (auto it = batch->graphics.rbegin(); it != batch->graphics.rend(); ++it) {
      Graphic* graphic = *it;
      if (!graphic->raycastTarget()) continue;
      const RectTransform* rt = graphic->rectTransform();
      Vec2 local;
      if (rt == nullptr || !rt->CanvasToLocal(point, local) || !rt->rect().Contains(local))
        continue;
      if (graphic->IsRaycastLocationValid(local)) return graphic;
    }
  }
  return nullptr;
}

// Leaves `over` null; the callers fill it from their own raycast.
UiPointer UiSystem::PointerFor(const Engine&, const Selectable& target, Vec2 pointer) const {
  return {ToCanvasOf(target.gameObject(), pointer), nullptr};
}

void UiSystem::PointerDown(const Engine& engine, Vec2 pointer) {
  pressed_object_.reset();
  pressed_.reset();
  Graphic* hit = Raycast(engine, pointer);
  Selectable* target = hit ? FindSelectable(&hit->gameObject()) : nullptr;
  // Comes before the return for a miss, so pressing empty space also takes the focus away, while
  // pressing the focused element again keeps it.
  if (focused_ && focused_.get() != target) ClearFocus();
  if (hit == nullptr) return;
  if (Input* input = engine.service<Input>()) input->CapturePointerForUi();
  pressed_object_ = &hit->gameObject();
  if (target == nullptr || !target->IsInteractable()) return;  // blocks, but does nothing
  pressed_ = target;
  UiPointer p = PointerFor(engine, *target, pointer);
  p.over = &hit->gameObject();
  target->OnPointerDown(p);
}

void UiSystem::PointerHeld(const Engine& engine, Vec2 pointer) {
  Selectable* target = pressed_.get();
  if (target == nullptr) return;
  Graphic* hit = Raycast(engine, pointer);
  // The element keeps the press when the pointer leaves it and goes on getting drags; a hit on one
  // of its child graphics still counts as inside.
  target->SetPointerInside(hit != nullptr && FindSelectable(&hit->gameObject()) == target);
  UiPointer p = PointerFor(engine, *target, pointer);
  p.over = hit ? &hit->gameObject() : nullptr;
  target->OnPointerDrag(p);
}

void UiSystem::PointerUp(const Engine& engine, Vec2 pointer) {
  // The press is copied and cleared before any callback runs. The copy is tested again after
  // OnPointerUp, which may have destroyed the element.
  Ref<Selectable> target = pressed_;
  pressed_.reset();
  pressed_object_.reset();
  if (!target) return;
  Graphic* hit = Raycast(engine, pointer);
  const bool over = hit != nullptr && FindSelectable(&hit->gameObject()) == target.get();
  UiPointer p = PointerFor(engine, *target, pointer);
  p.over = hit ? &hit->gameObject() : nullptr;
  target->OnPointerUp(p, over);
  if (target && over && target->WantsKeyboardFocus() && target->IsInteractable() &&
      focused_.get() != target.get()) {
    ClearFocus();
    focused_ = target;
    target->OnSelect();
  }
}

void UiSystem::DeliverKeyboard() {
  while (!keyboard_.empty()) {
    KeyboardEvent event = std::move(keyboard_.front());
    keyboard_.pop_front();
    // Read anew for each event, as the one before may have ended the focus: if OnKey returns true
    // for a key, text queued behind it is dropped.
    Selectable* target = focused_.get();
    if (target == nullptr) continue;
    if (event.is_key) {
      if (target->OnKey(event.key)) ClearFocus();
    } else {
      target->OnTextInput(event.text);
    }
  }
}

void UiSystem::HookRenderSystem(Engine& engine) {
  // PollInput and Render both call this each frame, so it keeps looking until a RenderSystem
  // exists and then registers once. The overlay captures this service and the engine by reference,
  // so both must outlive its use.
  if (drawn_by_render_system_) return;
  RenderSystem* render = engine.service<RenderSystem>();
  if (render == nullptr) return;
  render->AddOverlay(
      [this, &engine](RenderBackend& backend, const Camera& camera) {
        DrawCanvases(engine, backend, camera.outputSize());
      },
      kOverlayOrder);
  drawn_by_render_system_ = true;
}

void UiSystem::PollInput(Engine& engine) {
  HookRenderSystem(engine);
  if (focused_ && !focused_->IsInteractable()) ClearFocus();
  if (const Input* input = engine.service<Input>()) {
    const Vec2 p = input->pointerPosition();
    const bool down = input->pointerDown();
    const bool up = input->pointerUp();
    const bool held = input->pointerHeld();
    if (down && up && held) {  // released, then pressed again within the frame
      PointerUp(engine, p);
      PointerDown(engine, p);
    } else {
      // A tap within one frame has down and up but not held: the press goes first, so the release
      // finds it.
      if (down) {
        PointerDown(engine, p);
      } else if (held) {
        PointerHeld(engine, p);
      }
      if (up) PointerUp(engine, p);
    }
  }
  // Comes after the pointer, so text typed in the frame of a click reaches the element that click
  // focused.
  DeliverKeyboard();
}

void UiSystem::Render(Engine& engine) {
  HookRenderSystem(engine);
  if (!drawn_by_render_system_ && attached_ != nullptr) {
    DrawCanvases(engine, *attached_, attached_->OutputSize());
  }
}

void UiSystem::DrawCanvases(const Engine& engine, RenderBackend& backend, Vec2 output_size) {
  // An empty output keeps the last usable size, at first the canvas reference size, so the
  // viewports are not computed from zero.
  if (output_size.x > 0.f && output_size.y > 0.f) output_size_ = output_size;
  if (!renderer_ || &renderer_->backend() != &backend) {
    renderer_ = std::make_unique<UiRenderer>(backend, fonts_);
  }
  renderer_->Draw(CollectCanvasBatches(engine), output_size_);
}

}  // namespace engine
