/*
 * Reaches the audio manager through the game's services, so callers need just the engine.
 */
#include "game/settings/ui_sound.h"

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "game/game_services.h"

namespace inkway {

void PlayUiSound(engine::Engine& engine, std::string_view name) {
  Services(engine).audio.Play(name);
}

}  // namespace inkway
