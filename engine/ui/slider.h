#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A left-to-right value slider. value stays within minValue..maxValue (rounded when
// wholeNumbers); onValueChanged runs when it actually changes. The slider drives the anchors of
// its fill rect (0..value) and handle rect (at value); dragging maps the pointer across the
// handle's parent rect (the slide area; without a handle, the fill's parent, else the slider).
// A press on the handle keeps the grab offset; a press elsewhere jumps there first.
class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void set_minValue(float v);
  void set_maxValue(float v);
  bool wholeNumbers() const { return whole_numbers_; }
  void set_wholeNumbers(bool whole);

  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float t);

  RectTransform* fillRect() const { return fill_rect_.get(); }
  void set_fillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_rect_.get(); }
  void set_handleRect(RectTransform* rect);

  void OnPointerDown(const UiPointer& pointer) override;
  void OnPointerDrag(const UiPointer& pointer) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  RectTransform* SlideArea() const;
  bool LocalX(const UiPointer& pointer, float& x) const;  // in the slide area's local space
  void DragTo(const UiPointer& pointer);

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool whole_numbers_ = false;
  Ref<RectTransform> fill_rect_;
  Ref<RectTransform> handle_rect_;
  float grab_offset_ = 0.f;
};

}  // namespace engine
