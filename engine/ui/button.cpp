/*
 * Raises onClick for a release over the button, after the base class's handling.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerUp(const UiPointer& pointer, bool released_over) {
  Selectable::OnPointerUp(pointer, released_over);
  if (released_over && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
