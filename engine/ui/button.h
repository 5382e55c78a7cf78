#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Clicks when a press that started on it is released over it, if it is interactable and active
// at the release.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerUp(const UiPointer& pointer, bool released_over) override;
};

}  // namespace engine
