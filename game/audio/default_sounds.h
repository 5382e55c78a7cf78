#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class AudioManager;
struct SoundGroup;
}  // namespace engine

namespace inkway {

// The common sound groups (clicks, coins, engines, blasts, jingles) the game plays by name.
std::span<const std::string_view> DefaultSoundNames();

// Every default group, synthesized once per process for the seed. Safe from any thread.
const std::vector<engine::SoundGroup>& DefaultSoundGroups(std::uint32_t seed = 1);

// Synthesizes and registers every default group. The seed fixes the noise, so runs sound the
// same. Returns false if any group could not be added (each failure is logged).
bool RegisterDefaultSounds(engine::AudioManager& manager, std::uint32_t seed = 1);

}  // namespace inkway
