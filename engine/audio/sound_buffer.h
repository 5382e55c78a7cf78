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
  // The length of a sound made for a backend that only times its voices: such a buffer holds
  // no samples. Ignored once there are samples.
  std::size_t unsynthesized_frames = 0;

  std::size_t Frames() const {
    if (samples.empty()) return unsynthesized_frames;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double DurationSeconds() const {
    return sample_rate > 0 ? static_cast<double>(Frames()) / sample_rate : 0.0;
  }
};

}  // namespace engine
