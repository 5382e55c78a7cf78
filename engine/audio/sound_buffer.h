#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved signed 16-bit PCM. Every sound the game plays is synthesized into one of these.
struct SoundBuffer {
  static constexpr int kDefaultSampleRate = 44100;

  int sample_rate = kDefaultSampleRate;
  int channels = 1;  // 1 = mono, 2 = stereo (interleaved L, R)
  std::vector<std::int16_t> samples;

  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double DurationSeconds() const {
    return sample_rate > 0 ? static_cast<double>(Frames()) / sample_rate : 0.0;
  }
};

}  // namespace engine
