#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.h"

namespace engine {

// Synthesized sound groups kept for the life of the process. A recipe with its seed always
// gives the same samples, so every engine the process builds (each level a tool plays, each
// test) shares one synthesis per key. Safe to call from several threads.
const std::vector<SoundGroup>& CachedSoundGroups(
    const std::string& key, const std::function<std::vector<SoundGroup>()>& synthesize);

}  // namespace engine
