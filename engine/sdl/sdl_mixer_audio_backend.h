#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays sounds through SDL2_mixer. The device is opened at 44100 Hz, 16-bit stereo; mono
// buffers are widened when registered. If no device can be opened (no sound card, or the SDL
// audio subsystem fails) it logs one warning and plays nothing, so the game still runs.
// SDL_mixer has one device per process: own one of these at a time.
class SdlMixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  SdlMixerAudioBackend();
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  // False when running silent after a failed open.
  bool IsOpen() const { return open_; }

  bool RegisterSound(SoundId id, std::string_view name, const SoundBuffer& buffer) override;
  VoiceId Play(SoundId id, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;

 private:
  struct Sound;
  struct SoundDeleter {
    void operator()(Sound* sound) const;
  };
  using SoundPtr = std::unique_ptr<Sound, SoundDeleter>;

  int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer plays
  void HaltChannelsPlaying(const Sound* sound);

  bool open_ = false;
  bool subsystem_started_ = false;
  std::map<SoundId, SoundPtr> sounds_;
  // Which voice each mixer channel was last given; a channel is reused once its voice ends.
  std::vector<VoiceId> channel_voice_;
  std::vector<const Sound*> channel_sound_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
