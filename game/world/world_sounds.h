#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace inkway {

// Sound groups the world plays by name through the engine's audio manager; without one (a
// silent test) nothing happens.
void PlayWorldSound(engine::Engine& engine, std::string_view name);
void StopWorldSound(engine::Engine& engine, std::string_view name);

}  // namespace inkway
