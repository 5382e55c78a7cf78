#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_services.h"
#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/storage/settings_store.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/settings/setting_controller.h"
#include "game/shop/shop_controller.h"
#include "game/world/line_draw_controller.h"
#include "game/world/template_spawner.h"
#include "tests/support/engine_fixture.h"

namespace inkway::testing {

// A headless game world on the real engine: physics with the world's layers, pointer input,
// the main camera over a null renderer, stored settings in memory, the shipped assets folder,
// and a game controller with its line drawer, shop (catalogue) and settings. Scenarios add
// ground, goals, figures and cars, then script the pointer in canvas pixels.
class WorldScenario : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    GameServicesOptions options;
    options.assets_root = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";
    options.render_backend = std::make_unique<engine::NullRenderBackend>();
    const GameServices services = AddGameServices(engine_, std::move(options));
    store_ = &services.store;
    store_->SetInt("level", 1);
    store_->SetInt("playedLevel", 1);
    input_ = &services.input;
    physics_ = &services.physics;
    types_ = &services.types;
    assets_ = &services.assets;
    render_ = &services.render;
    engine_.app().SetReachabilityOverride(true);

    engine::GameObject* scene = engine_.CreateObject("Game");
    engine_.BeginConstruction();
    game_ = scene->AddComponent<GameController>();
    game_->screens.settingController =
        engine_.CreateObject("Settings", scene)->AddComponent<SettingController>();
    game_->screens.shopController =
        engine_.CreateObject("Shop", scene)->AddComponent<ShopController>();
    drawer_ = engine_.CreateObject("Draw", scene)->AddComponent<LineDrawController>();
    drawer_->linePrefab = {"prefabs/world/line.json"};
    drawer_->noDrawLayer.value = physics_->layers().GetMask({"NoDraw"});
    drawer_->linePointMinDistance = 0.1f;
    drawer_->lineWidth = 0.15f;
    game_->screens.drawController = drawer_;
    engine_.EndConstruction();
  }

  void TearDown() override { GameController::OnPlay.Clear(); }

  // The level root (with its LevelController) everything of a scenario goes under.
  LevelController* Level() {
    if (level_ == nullptr) {
      level_ = engine_.CreateObject("Level")->AddComponent<LevelController>();
    }
    return level_;
  }

  // A static box of the given world rectangle.
  engine::GameObject* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                          const std::string& tag = "Ground", const std::string& layer = "Default") {
    engine::GameObject* o = engine_.CreateObject(name, &Level()->gameObject());
    o->set_tag(tag);
    o->set_layer(physics_->layers().NameToLayer(layer));
    o->transform().SetLocalPosition({center.x, center.y, 0.f});
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
  }
  // Flat ground whose top surface is at y = top.
  engine::GameObject* Ground(float top = -2.f) {
    return Box("Ground", {0.f, top - 0.5f}, {20.f, 1.f});
  }

  // Builds a template at a world point. It goes under a holder already standing there, so
  // its bodies are created in place rather than moved after creation.
  engine::GameObject* Spawn(const std::string& asset, engine::Vec2 at) {
    engine::GameObject* holder = engine_.CreateObject(asset + " at", &Level()->gameObject());
    holder->transform().SetLocalPosition({at.x, at.y, 0.f});
    engine::GameObject* o = SpawnTemplate(engine_, {asset}, holder);
    EXPECT_NE(o, nullptr) << asset;
    return o;
  }

  // Canvas pixels of a world point under the main camera.
  engine::Vec2 Px(engine::Vec2 world) const { return render_->camera().WorldToScreen(world); }

  // Each pointer event is taken by the next fixed step; these run until it has been.
  void Press(engine::Vec2 world) { Pointer(engine::PointerEvent::Type::Down, Px(world)); }
  void MoveTo(engine::Vec2 world) { Pointer(engine::PointerEvent::Type::Move, Px(world)); }
  void Release() { Pointer(engine::PointerEvent::Type::Up, input_->pointerPosition()); }
  void Pointer(engine::PointerEvent::Type type, engine::Vec2 at) {
    input_->Queue({type, at});
    const std::int64_t step = engine_.time().fixed_step_count();
    while (engine_.time().fixed_step_count() == step) RunFrames(1);
  }
  // Presses at `from`, drags to `to` in `steps` fixed steps, then lifts the finger.
  void DrawLine(engine::Vec2 from, engine::Vec2 to, int steps = 20) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      MoveTo(from + (to - from) * t);
    }
    Release();
  }

  GameState State() const { return game_->state(); }

  engine::LogCapture log_;
  engine::SettingsStore* store_ = nullptr;
  engine::Input* input_ = nullptr;
  engine::PhysicsWorld* physics_ = nullptr;
  engine::TypeRegistry* types_ = nullptr;
  engine::AddressableLoader* assets_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  GameController* game_ = nullptr;
  LineDrawController* drawer_ = nullptr;
  LevelController* level_ = nullptr;
};

}  // namespace inkway::testing
