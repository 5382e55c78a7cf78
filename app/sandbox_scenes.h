#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace inkway {

// The sandbox scenarios, built from the engine's real components. Each builder composes the
// game's services when the engine has none, so tests can run them on a bare engine.
void BuildFallingLineSandbox(engine::Engine& engine);
void BuildCarSlopeSandbox(engine::Engine& engine);
void BuildTriggersSandbox(engine::Engine& engine);
void BuildUiTestSandbox(engine::Engine& engine);

// What every scenario runs on: the game's services (AddGameServices) when the engine has none.
void EnsureSandboxServices(engine::Engine& engine);

// A static box drawn as a flat quad of `color` (ground, ramps, walls).
engine::GameObject* CreateStaticBox(engine::Engine& engine, const std::string& name,
                                    engine::Vec2 center, engine::Vec2 size, float degrees,
                                    engine::Color color);

// Keeps the main camera on a target (when the engine renders).
class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec2 offset;

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

// A trigger zone that lights up while any body is inside it and goes dark when the last
// one leaves. Needs a SpriteRenderer on its object.
class TriggerLight : public engine::Component {
 public:
  static constexpr engine::Color kDark{0.22f, 0.24f, 0.3f, 0.55f};
  static constexpr engine::Color kLit{1.f, 0.84f, 0.2f, 0.9f};

  bool lit() const { return inside_ > 0; }
  int enterCount() const { return enters_; }

  void Awake() override { Show(); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Show();
  int inside_ = 0;
  int enters_ = 0;
};

// Counts button clicks into a text ("Clicks: 3").
class ClickCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> label;

  int count() const { return count_; }
  void Count();

 private:
  int count_ = 0;
};

}  // namespace inkway
