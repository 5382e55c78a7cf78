#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_mixer.h"

struct SDL_Thread;

namespace engine {

// Plays sounds through SDL2's audio device, mixed by our own VoiceMixer: the device is opened
// at 44100 Hz, 16-bit stereo, and SDL converts to whatever the card really uses. If no device
// can be opened (no sound card, or the SDL audio subsystem fails) it logs one warning and plays
// nothing, so the game still runs. The device opens on a worker thread, since a driver may
// probe sound cards for a long while: until it is open calls are answered as with no device,
// and sounds registered meanwhile play the moment it is.
class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // kLater leaves SDL's audio subsystem unstarted until OpenDevice(): its work (a driver
  // probing sound servers and cards) then stays off the first frame's worker time too.
  // Sounds registered meanwhile are kept for the device.
  enum class DeviceStart { kNow, kLater };

  explicit SdlAudioBackend(DeviceStart start = DeviceStart::kNow);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Starts the audio subsystem and opens the device on a worker thread, once.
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
  class DeviceLock;
  static void MixInto(void* mixer, std::uint8_t* stream, int bytes);
  // The opening thread's body: starts the subsystem and opens the device.
  void OpenOnThisThread();

  // Takes over the device once the worker has opened it (or at once with `wait`), and starts
  // it playing. Main thread only.
  void AdoptDevice(bool wait);

  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only
  // for threads it started.
  SDL_Thread* opener_ = nullptr;
  bool opening_ = false;  // started, not yet taken over
  std::atomic<bool> opening_done_{false};
  // Written by the opening thread, read once it is done.
  bool opened_subsystem_ = false;
  std::uint32_t opened_device_ = 0;

  std::uint32_t device_ = 0;  // 0 until adopted
  bool start_pending_ = false;
  bool subsystem_started_ = false;
  // The device's callback reads it on SDL's audio thread, under the device's lock.
  std::unique_ptr<VoiceMixer> mixer_ = std::make_unique<VoiceMixer>(kChannels);
};

}  // namespace engine
