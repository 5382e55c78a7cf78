#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace inkway {

// The assets folder of the running executable (found walking up from it), else "assets".
std::filesystem::path DefaultAssetsRoot();

// Adds what the game scene needs on top of the app's Input, stored settings, audio and render
// system, in frame-hook order:
//   TypeRegistry      engine and game components, so prefabs can name them;
//   PhysicsWorld      the world's layers and collision matrix, names synced to the registry;
//   TweenManager      tweens advance after routines;
//   UiSystem          after Input, so it routes this frame's pointer before the world sees it;
//   AddressableLoader levels and other assets by address, over `assets_root`.
// A service the engine already has is kept. Call before the Game scene is loaded.
void AddGameServices(engine::Engine& engine, const std::filesystem::path& assets_root);

}  // namespace inkway
