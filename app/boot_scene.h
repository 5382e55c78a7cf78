#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace inkway {

inline constexpr char kBootSceneName[] = "Boot";
inline constexpr char kGameSceneName[] = "Game";
// The Game scene's prefab, under the assets folder.
inline constexpr char kGameScenePath[] = "scenes/game.json";
// The Game scene's loading screen, a child of its root, which the Boot scene shows too.
inline constexpr char kLoadingCanvasName[] = "Loading Canvas";

// Registers the start-up scenes: "Boot", which shows the Game scene's loading screen and hands
// over to "Game" on its first update, and "Game", built from kGameScenePath with the SDK objects
// added under its root (an empty root of that name, logged, when the game services or the prefab
// are missing). `before_game` runs as "Game" starts to build, before anything in it reads the
// stored settings: a settings write there waits for the store without holding up the first frame.
void RegisterStartupScenes(engine::Engine& engine,
                           std::function<void(engine::Engine&)> before_game = {});

}  // namespace inkway
