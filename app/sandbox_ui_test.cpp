/*
 * Builds a UI screen in code and wires its widgets together. Small helpers create the objects and
 * their graphics, and BuildUiTestSandbox arranges them under one panel. A click runs from the
 * button to ClickCounter, which rewrites its label. A slider change runs through a listener that
 * updates a separate bar and its percentage. The listener is attached before the slider gets its
 * starting value.
 */
#include <cmath>
#include <string>

#include "app/sandbox_scenes.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefab/engine_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"

namespace inkway {
namespace {

using engine::Vec2;

// A UI object laid out as anchors, pivot, size and anchored position (canvas pixels, y down).
engine::GameObject* Rect(engine::Engine& engine, const std::string& name,
                         engine::GameObject* parent, Vec2 anchor_min, Vec2 anchor_max,
                         Vec2 size_delta, Vec2 anchored, Vec2 pivot = {0.5f, 0.5f}) {
  // Where the two anchors are equal, size_delta is the size itself. Where they span the parent, it
  // is added to the parent's size, so a negative value insets the object.
  engine::GameObject* o = engine::CreateUiObject(engine, name, parent);
  auto* rt = o->GetComponent<engine::RectTransform>();
  rt->SetAnchors(anchor_min, anchor_max);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size_delta);
  rt->SetAnchoredPosition(anchored);
  return o;
}

// Centred horizontally, `y` pixels below the top of the parent.
engine::GameObject* TopCentred(engine::Engine& engine, const std::string& name,
                               engine::GameObject* parent, Vec2 size, float y) {
  // The pivot is the centre, so y is measured to the object's middle: a title 120 high at y = 160
  // covers 100 to 220.
  return Rect(engine, name, parent, {0.5f, 0.f}, {0.5f, 0.f}, size, {0.f, y});
}

engine::Text* AddText(engine::GameObject* o, const std::string& text, int size, bool bold,
                      engine::Color color) {
  auto* t = o->AddComponent<engine::Text>();
  t->set_text(text);
  t->set_fontSize(size);
  t->set_bold(bold);
  t->set_color(color);
  // Texts take no pointer hits, so a caption does not cover the button beneath it.
  t->set_raycastTarget(false);
  return t;
}

// ArtSprite is asked just for a non-empty name; otherwise the image has its colour alone. The
// image is returned so callers can adjust it further.
engine::Image* AddImage(engine::Engine& engine, engine::GameObject* o, const std::string& sprite,
                        engine::Color color = {1.f, 1.f, 1.f, 1.f}) {
  auto* image = o->AddComponent<engine::Image>();
  if (!sprite.empty()) image->set_sprite(engine::ArtSprite(engine, sprite));
  image->set_color(color);
  return image;
}

std::string Percent(float t) {
  // Rounds to the nearest whole percent, where a plain cast would cut down: 0.666 gives 67%, not
  // 66%.
  return std::to_string(static_cast<int>(std::lround(t * 100.f))) + "%";
}

}  // namespace

// The count goes up even when the label is unset or gone; just the text update is skipped.
void ClickCounter::Count() {
  ++count_;
  if (engine::Text* text = label.get()) text->set_text("Clicks: " + std::to_string(count_));
}

// A UI screen: a button counting its clicks into a text, and a slider driving a filled bar.
void BuildUiTestSandbox(engine::Engine& engine) {
  EnsureSandboxServices(engine);
  const engine::Color ink{0.16f, 0.17f, 0.22f, 1.f};
  engine::GameObject* canvas = engine::CreateCanvas(engine, "Canvas");

  // Stretched over the canvas and shrunk by 120 by 360, which leaves 60 pixels at each side and
  // 180 above and below.
  engine::GameObject* panel =
      Rect(engine, "Panel", canvas, {0.f, 0.f}, {1.f, 1.f}, {-120.f, -360.f}, {0.f, 0.f});
  AddImage(engine, panel, "panel");

  AddText(TopCentred(engine, "Title", panel, {800.f, 120.f}, 160.f), "UI test", 84, true, ink);

  engine::GameObject* button_object = TopCentred(engine, "Button", panel, {520.f, 180.f}, 400.f);
  AddImage(engine, button_object, "button_green");
  auto* button = button_object->AddComponent<engine::Button>();
  // Fills the button, raised by 6 pixels since y runs down.
  engine::GameObject* caption =
      Rect(engine, "Caption", button_object, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, -6.f});
  AddText(caption, "Click me", 60, true, {1.f, 1.f, 1.f, 1.f});
  auto* outline = caption->AddComponent<engine::Outline>();
  outline->set_effectColor({0.f, 0.3f, 0.f, 0.6f});

  engine::GameObject* counter_object = TopCentred(engine, "Counter", panel, {800.f, 100.f}, 580.f);
  auto* counter = counter_object->AddComponent<ClickCounter>();
  // The starting text matches count_ at 0, because Count does not write the label until the first
  // click.
  counter->label = AddText(counter_object, "Clicks: 0", 56, false, ink);
  button->onClick.AddListener(engine::Bind(counter, &ClickCounter::Count));

  // Slider: background, a fill the slider stretches to its value, and a handle on it.
  engine::GameObject* slider_object = TopCentred(engine, "Slider", panel, {700.f, 50.f}, 800.f);
  AddImage(engine, slider_object, "", {0.72f, 0.74f, 0.8f, 1.f});
  auto* slider = slider_object->AddComponent<engine::Slider>();
  engine::GameObject* fill_area =
      Rect(engine, "Fill Area", slider_object, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  // Both x anchors are 0 and the size is zero, so the fill has no width until the slider stretches
  // it.
  engine::GameObject* fill =
      Rect(engine, "Fill", fill_area, {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  AddImage(engine, fill, "", {0.3f, 0.7f, 0.35f, 1.f})->set_raycastTarget(false);
  engine::GameObject* handle_area = Rect(engine, "Handle Slide Area", slider_object, {0.f, 0.f},
                                         {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  // Width is a fixed 56. The height is the 50 of the slider plus 50, so the handle stands 100 tall
  // and sticks out above and below.
  engine::GameObject* handle =
      Rect(engine, "Handle", handle_area, {0.f, 0.f}, {0.f, 1.f}, {56.f, 50.f}, {0.f, 0.f});
  AddImage(engine, handle, "button_yellow");
  // The slider moves these two rects itself; the target graphic is the handle's image.
  slider->set_fillRect(fill->GetComponent<engine::RectTransform>());
  slider->set_handleRect(handle->GetComponent<engine::RectTransform>());
  slider->set_targetGraphic(handle->GetComponent<engine::Image>());

  // The bar the slider fills, with its percentage.
  engine::GameObject* bar_back = TopCentred(engine, "Bar Back", panel, {700.f, 90.f}, 960.f);
  AddImage(engine, bar_back, "", {0.25f, 0.27f, 0.33f, 1.f});
  // Shrunk by 12 each way, this leaves a 6 pixel border of the darker back: 688 by 78 inside 700
  // by 90.
  engine::GameObject* bar_object =
      Rect(engine, "Bar", bar_back, {0.f, 0.f}, {1.f, 1.f}, {-12.f, -12.f}, {0.f, 0.f});
  auto* bar = AddImage(engine, bar_object, "", {1.f, 0.7f, 0.15f, 1.f});
  // set_fillAmount in the listener below works on this filled type, showing part of the bar
  // without resizing its rect.
  bar->set_type(engine::Image::Type::Filled);
  auto* percent =
      AddText(TopCentred(engine, "Percent", panel, {800.f, 90.f}, 1080.f), "", 48, false, ink);

  // The listener captures Refs rather than raw pointers and checks each one when called, so a
  // destroyed widget is skipped.
  engine::Ref<engine::Image> bar_ref = bar;
  engine::Ref<engine::Text> percent_ref = percent;
  engine::Ref<engine::Slider> slider_ref = slider;
  // The argument is ignored: the bar and the percentage need the 0 to 1 position, whatever range
  // the slider has.
  slider->onValueChanged.AddListener([bar_ref, percent_ref, slider_ref](float) {
    engine::Slider* s = slider_ref.get();
    if (s == nullptr) return;
    if (engine::Image* b = bar_ref.get()) b->set_fillAmount(s->normalizedValue());
    if (engine::Text* p = percent_ref.get()) p->set_text("Fill: " + Percent(s->normalizedValue()));
  });
  // Comes last so that this change finds the rects and the listener in place. On a 0 to 1 range
  // the label then reads "Fill: 60%".
  slider->set_value(0.6f);
}

}  // namespace inkway
