#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays sounds through SDL2_mixer. The device is opened at 44100 Hz, 16-bit stereo; mono
// buffers are widened when registered. If no device can be opened (no sound card, or the SDL
// audio subsystem fails) it logs one warning and plays nothing, so the game still runs.
// The device opens on a worker thread, since a driver may probe sound cards for a long while:
// until it is open calls are answered as with no device, and sounds registered meanwhile are
// loaded the moment it is. SDL_mixer has one device per process: own one of these at a time.
class SdlMixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // kLater leaves SDL's audio subsystem unstarted until OpenDevice(): starting it can take a
  // driver's probing of sound cards and servers, which a window's first frame need not wait
  // for. Sounds registered meanwhile are kept for the device.
  enum class DeviceStart { kNow, kLater };

  explicit SdlMixerAudioBackend(DeviceStart start = DeviceStart::kNow);
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  // Starts the audio subsystem (main thread) and the device's opening (worker), once.
  void OpenDevice();
  // False when running silent after a failed open. Waits for the open to finish (starting it
  // first if it was left for later).
  bool IsOpen();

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
  // Takes over the device once the worker has opened it (or at once with `wait`): channels,
  // the sounds registered so far and the master volume. Main thread only.
  void AdoptDevice(bool wait);
  bool LoadChunk(Sound& sound);

  // Written by the opening thread, read once it is done.
  struct Opening {
    bool open = false;
    int channels = 0;
  };
  std::thread opener_;
  std::atomic<bool> opening_done_{false};
  Opening opening_;

  bool open_ = false;
  bool start_pending_ = false;
  bool subsystem_started_ = false;
  float master_volume_ = 1.0f;
  std::map<SoundId, SoundPtr> sounds_;
  // Which voice each mixer channel was last given; a channel is reused once its voice ends.
  std::vector<VoiceId> channel_voice_;
  std::vector<const Sound*> channel_sound_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
