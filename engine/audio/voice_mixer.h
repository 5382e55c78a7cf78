#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Mixes a fixed number of channels of 16-bit PCM into interleaved stereo, the software mixer
// under the SDL audio device. Sounds keep their own channel count (a mono sound is heard on
// both sides), so a mono clip costs one sample a frame. A voice plays one sound on one channel
// at its own volume, once or looping; the master volume scales the sum, which saturates rather
// than wraps. Not thread-safe: the device's owner holds its lock around every call.
class VoiceMixer {
 public:
  static constexpr int kOutputChannels = 2;

  explicit VoiceMixer(int channels);

  // Replaces a sound of that id; channels playing the old one stop. False (nothing kept) for
  // an empty buffer or one with other than one or two channels.
  bool AddSound(SoundId id, const SoundBuffer& buffer);
  void Clear();  // every sound gone, every channel stopped
  bool HasSound(SoundId id) const { return sounds_.contains(id); }

  // Starts the sound on the first free channel: kNoVoice for an unknown sound or when every
  // channel is busy. Volumes are clamped to 0..1 (NaN is silence).
  VoiceId Play(SoundId id, float volume, bool loop);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetMasterVolume(float volume);

  // Writes `out.size() / 2` stereo frames and advances every voice; silence where none plays.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Sound {
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  };
  struct Channel {
    VoiceId voice = kNoVoice;  // kNoVoice: free
    const Sound* sound = nullptr;
    std::size_t frame = 0;
    float volume = 1.f;
    bool loop = false;
  };

  Channel* ChannelOf(VoiceId voice);
  const Channel* ChannelOf(VoiceId voice) const;

  std::map<SoundId, std::unique_ptr<Sound>> sounds_;
  std::vector<Channel> channels_;
  std::vector<float> sum_;  // one mix's accumulator, kept between mixes
  float master_volume_ = 1.f;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
