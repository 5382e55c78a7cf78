/*
 * Forwards sound group names from world code to the audio manager held in the engine's services.
 */
#include "game/world/world_sounds.h"

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "game/game_services.h"

namespace inkway {

void PlayWorldSound(engine::Engine& engine, std::string_view name) {
  Services(engine).audio.Play(name);
}

void StopWorldSound(engine::Engine& engine, std::string_view name) {
  Services(engine).audio.Stop(name);
}

}  // namespace inkway
