#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace inkway {

// The assets folder when none is given: the installed one next to the executable
// (<prefix>/share/inkway/assets for <prefix>/bin/inkway) when it exists, else the one the
// executable was built from.
std::filesystem::path DefaultAssetsRoot();

// Adds what the game scene needs on top of the app's Input, stored settings, audio and render
// system, in frame-hook order:
//   TypeRegistry      engine and game components, so prefabs can name them;
//   PhysicsWorld      the world's layers and collision matrix, names synced to the registry;
//   TweenManager      tweens advance after routines;
//   UiSystem          after Input, so it routes this frame's pointer before the world sees it;
//   AddressableLoader levels and other assets by address, over `assets_root`.
// A service the engine already has is kept. The SDK reads its settings asset from the `sdk`
// folder of the same root. Call before the Game scene is loaded and before the SDK starts.
void AddGameServices(engine::Engine& engine, const std::filesystem::path& assets_root);

}  // namespace inkway
