/*
 * Composes a game's services on an engine. Gaps in the options are filled with null backends, an
 * in-memory store and the default assets folder; then the services are added one by one, and
 * references to them are gathered in a GameServices record that is itself a service. The type
 * registry is shared by the games of the process, while each game gets its own physics world, so
 * the layers are configured once for the registry and again for each world.
 */
#include "app/game_services.h"

#include <memory>
#include <utility>

#include "engine/assets/addressable_loader.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefab/engine_components.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/audio/game_sounds.h"
#include "game/game_components.h"
#include "game/world/physics_layers_setup.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"

namespace inkway {
namespace {

// Lets one-shot voices of the null audio backend end as game frames pass.
class NullAudioClock final : public engine::EngineService {
 public:
  explicit NullAudioClock(engine::NullAudioBackend& backend) : backend_(backend) {}
  engine::ServicePhase phase() const override { return engine::ServicePhase::kAudio; }
  void EndFrame(engine::Engine& engine) override {
    // Unscaled time is used, so a voice's length does not depend on the game's time scale.
    backend_.Advance(engine.time().unscaled_delta_time());
  }

 private:
  engine::NullAudioBackend& backend_;
};

engine::AudioManager& AddAudio(engine::Engine& engine,
                               std::unique_ptr<engine::AudioBackend> backend,
                               bool sounds_in_background) {
  // Stays null when the caller supplied a backend, so the clock is added only for the null backend
  // made here. The pointer remains good after the move below, because only ownership passes to the
  // audio manager.
  engine::NullAudioBackend* null_audio = nullptr;
  if (backend == nullptr) {
    auto null_backend = std::make_unique<engine::NullAudioBackend>();
    null_audio = null_backend.get();
    backend = std::move(null_backend);
  }
  auto& audio = engine.AddService(std::make_unique<engine::AudioManager>(std::move(backend)));
  if (sounds_in_background) {
    RegisterGameSoundsInBackground(audio);
  } else {
    RegisterGameSounds(audio);
  }
  if (null_audio != nullptr) engine.AddService(std::make_unique<NullAudioClock>(*null_audio));
  return audio;
}

std::unique_ptr<engine::RenderBackend> QuietNullRenderer() {
  auto backend = std::make_unique<engine::NullRenderBackend>();
  backend->set_keep_draws(false);
  return backend;
}

}  // namespace

std::filesystem::path DefaultAssetsRoot() {
  namespace fs = std::filesystem;
  // With an error code these calls report failure instead of throwing, so a system without /proc
  // falls through to the build's assets folder.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path() / INKWAY_INSTALLED_ASSETS_FROM_BINARY;
    // The catalogue file marks a real assets folder; a bare directory of the same name is not
    // enough. For /usr/bin/inkway the folder tried is /usr/share/inkway/assets.
    if (fs::exists(installed / "addressables.json", ec)) return installed.lexically_normal();
  }
  return INKWAY_BUILD_ASSETS_DIR;
}

void RegisterGameTypes(engine::TypeRegistry& types, engine::PhysicsLayers& layers) {
  engine::RegisterEngineComponents(types);
  RegisterGameComponents(types);
  // Prefabs name layers through the registry, collisions go by the physics table.
  engine::SyncLayerNames(types, layers);
}

std::shared_ptr<engine::TypeRegistry> GameTypes() {
  // The static's initializer runs once, even when several threads make the first call. The layer
  // table inside it is temporary and serves only to give the registry its layer names.
  static const std::shared_ptr<engine::TypeRegistry> types = [] {
    auto built = std::make_shared<engine::TypeRegistry>();
    engine::PhysicsLayers layers;
    ConfigurePhysicsLayers(layers);
    RegisterGameTypes(*built, layers);
    return built;
  }();
  return types;
}

GameServices& AddGameServices(engine::Engine& engine, GameServicesOptions options) {
  // Resolved first because the SDK's settings folder and the addressable loader both derive from
  // it. The option is moved from here, so later code must use this local.
  const std::filesystem::path assets_root =
      options.assets_root.empty() ? DefaultAssetsRoot() : std::move(options.assets_root);
  VelmorFoundation::Config::VelmorAppSettingsLoader::SetResourcesDirectory(assets_root / "sdk");

  auto& input = engine.AddService(std::make_unique<engine::Input>());
  auto& store = engine.AddService<engine::SettingsStore>(
      options.store ? std::move(options.store) : std::make_unique<engine::MemorySettingsStore>());
  auto& audio = AddAudio(engine, std::move(options.audio_backend), options.sounds_in_background);
  auto& render = engine.AddService(std::make_unique<engine::RenderSystem>(
      options.render_backend ? std::move(options.render_backend) : QuietNullRenderer()));

  auto& physics = engine.AddService(std::make_unique<engine::PhysicsWorld>());
  // The layers must be configured before the sync below, which matches this world's table with the
  // names in the shared registry.
  ConfigurePhysicsLayers(physics.layers());
  auto& types = engine.AddSharedService(GameTypes());
  engine::SyncLayerNames(types, physics.layers());

  auto& tweens = engine.AddService(std::make_unique<engine::TweenManager>());
  auto& ui = engine.AddService(std::make_unique<engine::UiSystem>());
  engine::Log::Info("Assets: " + assets_root.string());
  // The prefab cache is copied here because the loader below still takes the pointer; the parsed
  // cache has no later use and is moved.
  if (options.prefabs) engine.AddSharedService(options.prefabs);
  if (options.parsed) engine.AddSharedService(std::move(options.parsed));
  auto& assets = engine.AddService(std::make_unique<engine::AddressableLoader>(
      engine, types, assets_root, std::move(options.prefabs)));
  assets.Initialize([](bool) {});  // a broken catalogue logs itself
  // The record holds references to services the engine owns, and its initializers are positional,
  // so their order must follow the fields of GameServices.
  return engine.AddService(std::make_unique<GameServices>(
      GameServices{input, store, audio, render, types, physics, tweens, ui, assets}));
}

}  // namespace inkway
