/*
 * Keeps the target graphic's tint in step with the interactable, pressed and pointer-inside flags.
 * Pointer events and setters change the state first, then UpdateVisualState picks one tint from
 * all of it.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::set_interactable(bool interactable) {
  interactable_ = interactable;
  UpdateVisualState();
}

Graphic* Selectable::targetGraphic() const {
  // An explicitly set target wins even when it is null, which turns tinting off.
  if (explicit_target_) return target_graphic_.get();
  return gameObject().GetComponent<Graphic>();
}

void Selectable::set_targetGraphic(Graphic* graphic) {
  // Must run before the target is overwritten, or the old graphic would keep its last state tint.
  if (Graphic* old = targetGraphic(); old != nullptr && old != graphic) old->set_tint({});
  target_graphic_ = graphic;
  explicit_target_ = true;
  UpdateVisualState();
}

void Selectable::set_colors(const ColorBlock& colors) {
  colors_ = colors;
  UpdateVisualState();
}

void Selectable::OnPointerDown(const UiPointer&) {
  pressed_ = true;
  pointer_inside_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerDrag(const UiPointer&) {}

void Selectable::OnPointerUp(const UiPointer&, bool) {
  pressed_ = false;
  pointer_inside_ = false;
  UpdateVisualState();
}

void Selectable::SetPointerInside(bool inside) {
  if (pointer_inside_ == inside) return;
  pointer_inside_ = inside;
  UpdateVisualState();
}

void Selectable::OnDisable() {
  // Ends a press in progress, so re-enabling does not show the element as held.
  pressed_ = false;
  pointer_inside_ = false;
  UpdateVisualState();
}

void Selectable::UpdateVisualState() {
  Graphic* graphic = targetGraphic();
  if (graphic == nullptr) return;
  if (!interactable_) {
    graphic->set_tint(colors_.disabled);
  } else if (pressed_ && pointer_inside_) {
    graphic->set_tint(colors_.pressed);
  } else {
    graphic->set_tint(colors_.normal);
  }
}

}  // namespace engine
