#pragma once

namespace engine {
class Engine;
}

namespace inkway {

inline constexpr char kBootSceneName[] = "Boot";
inline constexpr char kGameSceneName[] = "Game";

// Registers the start-up scenes: "Boot", whose single object hands over to "Game" on its first
// update, and "Game" (a root object of that name for now).
void RegisterStartupScenes(engine::Engine& engine);

}  // namespace inkway
