#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace inkway {

// Plays a named sound group of the game's audio manager.
void PlayUiSound(engine::Engine& engine, std::string_view name);

}  // namespace inkway
