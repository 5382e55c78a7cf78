#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

// A headless engine with Input and then the UI (the order the app adds them in), stepped by
// the real frame loop on a manual clock.
class UiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit UiTest(UiSystem::Options options = {}) {
    input_ = &engine_.AddService(std::make_unique<Input>());
    ui_ = &engine_.AddService(std::make_unique<UiSystem>(std::move(options)));
  }

  void Frame() {
    clock_.Advance(kFrame);
    engine_.Frame(kFrame);
  }
  void Down(Vec2 p) { input_->Queue({PointerEvent::Type::Down, p}); }
  void MoveTo(Vec2 p) { input_->Queue({PointerEvent::Type::Move, p}); }
  void Up(Vec2 p) { input_->Queue({PointerEvent::Type::Up, p}); }
  // Press in one frame, release in the next.
  void Tap(Vec2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }

  GameObject* Canvas(std::string name = "Canvas", int order = 0) {
    return CreateCanvas(engine_, std::move(name), order);
  }
  // A UI object centred at `center` (canvas pixels, when the parent is the canvas) of `size`.
  GameObject* Box(GameObject* parent, std::string name, Vec2 center, Vec2 size) {
    GameObject* o = CreateUiObject(engine_, std::move(name), parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return o;
  }
  Image* ImageBox(GameObject* parent, std::string name, Vec2 center, Vec2 size) {
    return Box(parent, std::move(name), center, size)->AddComponent<Image>();
  }

  ManualClock clock_;
  Engine engine_{clock_};
  Input* input_ = nullptr;
  UiSystem* ui_ = nullptr;
};

}  // namespace engine::testing
