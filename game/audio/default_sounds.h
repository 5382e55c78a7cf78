#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/sound_synth.h"

namespace engine {
class AudioManager;
struct SoundGroup;
}  // namespace engine

namespace inkway {

// The common sound groups (clicks, coins, engines, blasts, jingles) the game plays by name.
std::span<const std::string_view> DefaultSoundNames();

// Every default group, made afresh and kept by no one: for a game that makes its sounds once.
std::vector<engine::SoundGroup> MakeDefaultSoundGroups(std::uint32_t seed,
                                                       engine::SoundSynth::Output output);

// Every default group, made once per process for the seed and output (samples, or only the
// clips' lengths). Safe from any thread.
const std::vector<engine::SoundGroup>& DefaultSoundGroups(
    std::uint32_t seed = 1,
    engine::SoundSynth::Output output = engine::SoundSynth::Output::kSamples);

// Makes and registers every default group, synthesized unless the manager's backend plays
// nothing. The seed fixes the noise, so runs sound the same. Returns false if any group could
// not be added (each failure is logged).
bool RegisterDefaultSounds(engine::AudioManager& manager, std::uint32_t seed = 1);

}  // namespace inkway
