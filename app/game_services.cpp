#include "app/game_services.h"

#include <memory>

#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefab/engine_components.h"
#include "engine/reflection/type_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/game_components.h"
#include "game/world/physics_layers_setup.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"

namespace inkway {

std::filesystem::path DefaultAssetsRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path() / INKWAY_INSTALLED_ASSETS_FROM_BINARY;
    if (fs::exists(installed / "addressables.json", ec)) return installed.lexically_normal();
  }
  return INKWAY_BUILD_ASSETS_DIR;
}

void AddGameServices(engine::Engine& engine, const std::filesystem::path& assets_root) {
  VelmorFoundation::Config::VelmorAppSettingsLoader::SetResourcesDirectory(assets_root / "sdk");
  auto* types = engine.service<engine::TypeRegistry>();
  if (types == nullptr) {
    types = &engine.AddService(std::make_unique<engine::TypeRegistry>());
    engine::RegisterEngineComponents(*types);
    RegisterGameComponents(*types);
  }

  auto* physics = engine.service<engine::PhysicsWorld>();
  if (physics == nullptr) {
    physics = &engine.AddService(std::make_unique<engine::PhysicsWorld>());
    ConfigurePhysicsLayers(physics->layers());
  }
  // Prefabs name layers through the registry, collisions go by the physics table.
  engine::SyncLayerNames(*types, physics->layers());

  if (engine.service<engine::TweenManager>() == nullptr) {
    engine.AddService(std::make_unique<engine::TweenManager>());
  }
  if (engine.service<engine::Input>() == nullptr) {
    engine.AddService(std::make_unique<engine::Input>());
  }
  if (engine.service<engine::UiSystem>() == nullptr) {
    engine.AddService(std::make_unique<engine::UiSystem>());
  }
  if (engine.service<engine::AddressableLoader>() == nullptr) {
    engine::Log::Info("Assets: " + assets_root.string());
    auto& assets =
        engine.AddService(std::make_unique<engine::AddressableLoader>(engine, *types, assets_root));
    assets.Initialize([](bool) {});  // a broken catalogue logs itself
  }
}

}  // namespace inkway
