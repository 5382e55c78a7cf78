#pragma once

namespace engine {
class AudioManager;
}

namespace inkway {

// Adds the sound groups the game plays by name ("Draw", "CarRun", "BeginRacer", ...) on top of
// the engine's default set, each made from the engine's synthesized sounds.
void RegisterGameSounds(engine::AudioManager& audio);

}  // namespace inkway
