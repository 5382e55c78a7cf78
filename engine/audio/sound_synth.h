#pragma once

#include <cstdint>

#include "engine/audio/sound_buffer.h"

namespace engine {

class AudioBackend;

// Synthesizes every game sound from oscillators and filtered noise, so the game ships no audio
// files. Output is 44100 Hz mono int16. The same seed gives the same samples, call for call,
// on every platform (noise comes from our own generator, not <random> distributions).
// `pitch` scales the frequencies of a sound (clamped to 0.25..4) so a group can hold variants.
class SoundSynth {
 public:
  static constexpr int kSampleRate = SoundBuffer::kDefaultSampleRate;

  // kLengthsOnly makes buffers that hold only their length (unsynthesized_frames), the same as
  // the samples would have: enough for a backend that plays nothing, at none of the cost.
  enum class Output { kSamples, kLengthsOnly };

  explicit SoundSynth(std::uint32_t seed = 1, Output output = Output::kSamples);
  // What sounds made for `backend` need to hold.
  static Output OutputFor(const AudioBackend& backend);

  SoundBuffer ButtonClick();
  SoundBuffer ButtonPress();  // a heavier in-world push button: press and release clunk
  SoundBuffer Coin(float pitch = 1.0f);
  SoundBuffer Pop(float pitch = 1.0f);
  SoundBuffer EngineLoop();  // loops seamlessly: every periodic part fits whole cycles
  SoundBuffer Brake();
  SoundBuffer Explosion();
  SoundBuffer Cannon();
  SoundBuffer WinJingle();
  SoundBuffer RaceFanfare();
  SoundBuffer Lose();
  SoundBuffer Whoosh(float pitch = 1.0f);
  SoundBuffer LaserHum();
  SoundBuffer Saw();
  SoundBuffer Spring(float pitch = 1.0f);

 private:
  std::uint32_t NextNoiseSeed();

  std::uint32_t state_;
  Output output_;
};

}  // namespace engine
