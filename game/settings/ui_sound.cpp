#include "game/settings/ui_sound.h"

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"

namespace inkway {

void PlayUiSound(engine::Engine& engine, std::string_view name) {
  if (auto* audio = engine.service<engine::AudioManager>()) audio->Play(name);
}

}  // namespace inkway
