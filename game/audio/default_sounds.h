#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class AudioManager;
}

namespace inkway {

// The common sound groups (clicks, coins, engines, blasts, jingles) the game plays by name.
std::span<const std::string_view> DefaultSoundNames();

// Synthesizes and registers every default group. The seed fixes the noise, so runs sound the
// same. Returns false if any group could not be added (each failure is logged).
bool RegisterDefaultSounds(engine::AudioManager& manager, std::uint32_t seed = 1);

}  // namespace inkway
