#include <memory>

#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/prefab/engine_components.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/art/game_art.h"

namespace inkway {

SandboxServices EnsureSandboxServices(engine::Engine& engine) {
  SandboxServices s;
  s.physics = engine.service<engine::PhysicsWorld>();
  if (s.physics == nullptr) {
    s.physics = &engine.AddService(std::make_unique<engine::PhysicsWorld>());
  }
  if (engine.service<engine::Input>() == nullptr) {
    engine.AddService(std::make_unique<engine::Input>());
  }
  s.ui = engine.service<engine::UiSystem>();
  if (s.ui == nullptr) s.ui = &engine.AddService(std::make_unique<engine::UiSystem>());
  s.types = engine.service<engine::TypeRegistry>();
  if (s.types == nullptr) s.types = &engine.AddService(std::make_unique<engine::TypeRegistry>());
  if (s.types->Find("Rigidbody2D") == nullptr) engine::RegisterEngineComponents(*s.types);
  engine::SyncLayerNames(*s.types, s.physics->layers());
  RegisterGameArt();  // the sandboxes show the game's pictures
  return s;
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
  auto* render = engine().service<engine::RenderSystem>();
  engine::GameObject* t = target.get();
  if (render == nullptr || t == nullptr) return;
  render->camera().SetPosition(t->transform().position().xy() + offset);
}

}  // namespace inkway
