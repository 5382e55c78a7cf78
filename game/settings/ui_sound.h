#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace inkway {

// Plays a named sound group of the audio manager; nothing when the engine has no audio.
void PlayUiSound(engine::Engine& engine, std::string_view name);

}  // namespace inkway
