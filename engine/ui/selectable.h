#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Graphic;

// Keys the UI understands (the app forwards them from the keyboard).
enum class UiKey { Backspace, Enter, Escape };

// The pointer as the UiSystem hands it to an element: in canvas pixels of the element's canvas,
// with the object whose graphic is under it (null when over nothing).
struct UiPointer {
  Vec2 position;
  GameObject* over = nullptr;
};

// Base of the elements the pointer operates (button, slider, input field). A press belongs to
// the first active Selectable at or above the graphic that was hit. A non-interactable one
// still takes the press away from the world and from elements below it, but does nothing.
class Selectable : public Component {
 public:
  // State colours for the target graphic's tint (normal, held down, not interactable).
  struct ColorBlock {
    Color normal{1.f, 1.f, 1.f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  // The graphic that shows the state; defaults to the Graphic on this object.
  Graphic* targetGraphic() const;
  void set_targetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& colors);
  bool isPressed() const { return pressed_; }

  // Called by the UiSystem, only while the element is interactable for the press itself.
  virtual void OnPointerDown(const UiPointer& pointer);
  virtual void OnPointerDrag(const UiPointer& pointer);
  // released_over: the release happened over this same element.
  virtual void OnPointerUp(const UiPointer& pointer, bool released_over);
  void SetPointerInside(bool inside);

  // Keyboard focus (input fields): taken by a click on the element.
  virtual bool WantsKeyboardFocus() const { return false; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(std::string_view /*utf8*/) {}
  // Returns true when the element gives the focus up (enter, escape).
  virtual bool OnKey(UiKey /*key*/) { return false; }

 protected:
  void OnEnable() override { UpdateVisualState(); }
  void OnDisable() override;
  void UpdateVisualState();

 private:
  Ref<Graphic> target_graphic_;
  bool explicit_target_ = false;
  ColorBlock colors_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool pointer_inside_ = false;
};

}  // namespace engine
