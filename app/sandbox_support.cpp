#include <memory>

#include "app/game_services.h"
#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace inkway {

void EnsureSandboxServices(engine::Engine& engine) {
  // The app has composed the game already; a test runs a scenario on a bare engine.
  if (engine.service<GameServices>() == nullptr) AddGameServices(engine);
}

engine::GameObject* CreateStaticBox(engine::Engine& engine, const std::string& name,
                                    engine::Vec2 center, engine::Vec2 size, float degrees,
                                    engine::Color color) {
  engine::GameObject* box = engine.CreateObject(name);
  box->transform().SetLocalPosition(center);
  box->transform().SetLocalEulerZ(degrees);
  box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* sprite = box->AddComponent<engine::SpriteRenderer>();
  engine::Sprite quad;  // no texture: a flat quad in the tint colour
  quad.size = size;
  sprite->SetSprite(quad);
  sprite->SetColor(color);
  return box;
}

void CameraFollow::Follow() {
  engine::GameObject* t = target.get();
  if (t == nullptr) return;
  Services(engine()).render.camera().SetPosition(t->transform().position().xy() + offset);
}

}  // namespace inkway
