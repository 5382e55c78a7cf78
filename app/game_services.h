#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/render/render_backend.h"
#include "engine/storage/settings_store.h"
#include "game/game_services.h"

namespace engine {
class Engine;
class ParsedTextCache;
class PhysicsLayers;
class PrefabCache;
class TypeRegistry;
}  // namespace engine

namespace inkway {

// The assets folder when none is given: the installed one next to the executable
// (<prefix>/share/inkway/assets for <prefix>/bin/inkway) when it exists, else the one the
// executable was built from.
std::filesystem::path DefaultAssetsRoot();

// What a game is built from. Every field has a headless default, so a caller names only what
// differs from a test run.
struct GameServicesOptions {
  // The one assets folder every loader reads: levels, prefabs, the scene, the catalogue and the
  // SDK's settings asset (its `sdk` folder). Empty: DefaultAssetsRoot().
  std::filesystem::path assets_root;
  // The stored settings. Null: a fresh store in memory.
  std::unique_ptr<engine::SettingsStore> store;
  // What the render system draws with. Null: a null backend that keeps no draws.
  std::unique_ptr<engine::RenderBackend> render_backend;
  // What the audio manager plays through. Null: a null backend whose one-shot voices end as
  // game frames pass.
  std::unique_ptr<engine::AudioBackend> audio_backend;
  // Synthesize the sound groups on a worker thread, joining as each is made. Off: every sound
  // exists from the first frame, so a headless run never depends on timing.
  bool sounds_in_background = false;
  // Parsed prefabs (the scene, levels, templates) shared with the other games of the process,
  // made on GameTypes(); null: this game parses every file it reads (and keeps nothing).
  std::shared_ptr<engine::PrefabCache> prefabs;
  // Parsed data assets (the shop catalogue, the level reward table) shared the same way; null:
  // this game parses them itself.
  std::shared_ptr<engine::ParsedTextCache> parsed;
};

// The one place a game is composed: the app, the level player, the sandboxes and the test
// fixtures all build their services here, on an engine that has none of them yet. The record
// of them is registered on the engine too, so game code reaches them with Services(engine). The
// sound groups and component types are registered, the physics layers set up and the addressable
// catalogue read. Each service runs its frame hooks in its own phase (engine::ServicePhase),
// so the order of the calls here does not matter. Call before a scene is loaded and before
// the SDK starts.
GameServices& AddGameServices(engine::Engine& engine, GameServicesOptions options = {});

// The game's reflection: the engine's and the game's component types, with the layer names of
// `layers` (the world's physics layers) copied both ways, so prefabs and levels can name both.
void RegisterGameTypes(engine::TypeRegistry& types, engine::PhysicsLayers& layers);

// The game's reflection over the world's physics layers, built once per process and shared by
// every game in it: the tables never change once built, so no game sees another's.
std::shared_ptr<engine::TypeRegistry> GameTypes();

}  // namespace inkway
