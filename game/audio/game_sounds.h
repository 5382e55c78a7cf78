#pragma once

namespace engine {
class AudioManager;
}

namespace inkway {

// Adds every sound group the game plays by name: the common set (RegisterDefaultSounds) and the
// game's own ("Draw", "CarRun", "BeginRacer", ...), each made from the engine's synthesized
// sounds. The app, the level player and the test fixtures all call this one function.
void RegisterGameSounds(engine::AudioManager& audio);
// The same groups, synthesized on a worker thread and added once made, so the first frame
// need not wait for them (the windowed game).
void RegisterGameSoundsInBackground(engine::AudioManager& audio);

}  // namespace inkway
