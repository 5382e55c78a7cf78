/*
 * Turns pointer positions into a value and the value into anchors. A drag is mapped to the slide
 * area's local x, then to a 0..1 fraction, then through Set, the one place that clamps, stores and
 * notifies. UpdateVisuals goes the other way, from value to fraction to the fill and handle
 * anchors.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

float Slider::ClampValue(float v) const {
  // The limits may be reversed, while std::clamp needs them in order. Rounding last stays in range
  // because the setters keep both limits whole while whole_numbers_ is on.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_numbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;  // a garbage value leaves the slider where it is
  v = ClampValue(v);
  if (v == value_) return;
  value_ = v;
  // Runs before the listeners, so they see the anchors already matching the new value.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float v) {
  if (!std::isfinite(v) || v == min_) return;
  min_ = whole_numbers_ ? std::round(v) : v;
  Set(value_, true);
  // Set returns early if the value survives the new limit, but its fraction still moves: value 3
  // in 0..10 sits at 0.3, and in 2..10 at 0.125.
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  if (!std::isfinite(v) || v == max_) return;
  max_ = whole_numbers_ ? std::round(v) : v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool whole) {
  whole_numbers_ = whole;
  if (whole) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Avoids dividing by zero. Reversed limits work: value 8 with min 10 and max 0 gives 0.2.
  if (max_ == min_) return 0.f;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::set_normalizedValue(float t) {
  set_value(Lerp(min_, max_, Clamp01(t)));
}

void Slider::set_fillRect(RectTransform* rect) {
  fill_rect_ = rect;
  UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
  handle_rect_ = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fill_rect_.get()) {
    // Only the x anchors are driven; the y anchors are passed back as they were.
    fill->SetAnchors({0.f, fill->anchorMin().y}, {t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handle_rect_.get()) {
    handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
  }
}

RectTransform* Slider::SlideArea() const {
  if (RectTransform* handle = handle_rect_.get()) {
    if (RectTransform* area = handle->ParentRect()) return area;
  }
  if (RectTransform* fill = fill_rect_.get()) {
    if (RectTransform* area = fill->ParentRect()) return area;
  }
  return gameObject().GetComponent<RectTransform>();
}

bool Slider::LocalX(const UiPointer& pointer, float& x) const {
  const RectTransform* area = SlideArea();
  Vec2 local;
  if (area == nullptr || !area->CanvasToLocal(pointer.position, local)) return false;
  x = local.x;
  return true;
}

void Slider::OnPointerDown(const UiPointer& pointer) {
  Selectable::OnPointerDown(pointer);
  grab_offset_ = 0.f;
  RectTransform* handle = handle_rect_.get();
  RectTransform* area = SlideArea();
  float x = 0.f;
  if (handle != nullptr && area != nullptr && pointer.over != nullptr &&
      IsUnder(pointer.over, &handle->gameObject()) && LocalX(pointer, x)) {
    Vec2 handle_center;
    if (area->CanvasToLocal(handle->LocalToCanvas(handle->rect().center()), handle_center)) {
      // Pressing at x 108 on a handle centred at 100 stores 8. DragTo subtracts it, so the press
      // maps to 100 and the handle does not jump to the finger.
      grab_offset_ = x - handle_center.x;
    }
  }
  DragTo(pointer);
}

void Slider::OnPointerDrag(const UiPointer& pointer) {
  DragTo(pointer);
}

void Slider::DragTo(const UiPointer& pointer) {
  // Checked on every move, since the slider can be switched off in the middle of a drag.
  if (!IsInteractable()) return;
  const RectTransform* area = SlideArea();
  float x = 0.f;
  if (area == nullptr || !LocalX(pointer, x)) return;
  const UiRect r = area->rect();
  if (r.width() <= 0.f) return;
  // In an area spanning -200..200, x 100 with no offset gives 300 / 400 = 0.75. Positions beyond
  // the ends are clamped by set_normalizedValue.
  set_normalizedValue((x - grab_offset_ - r.min.x) / r.width());
}

}  // namespace engine
