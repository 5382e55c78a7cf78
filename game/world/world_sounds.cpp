#include "game/world/world_sounds.h"

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"

namespace inkway {

void PlayWorldSound(engine::Engine& engine, std::string_view name) {
  if (auto* audio = engine.service<engine::AudioManager>()) audio->Play(name);
}

void StopWorldSound(engine::Engine& engine, std::string_view name) {
  if (auto* audio = engine.service<engine::AudioManager>()) audio->Stop(name);
}

}  // namespace inkway
