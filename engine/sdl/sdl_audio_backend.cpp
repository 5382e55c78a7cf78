#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = SoundBuffer::kDefaultSampleRate;
constexpr Uint16 kDeviceFrames = 1024;

}  // namespace

// Holds the device's lock, so the audio thread does not mix while the mixer changes. Without a
// device there is no audio thread and nothing to hold.
class SdlAudioBackend::DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

SdlAudioBackend::SdlAudioBackend(DeviceStart start) {
  start_pending_ = true;
  if (start == DeviceStart::kNow) OpenDevice();
}

void SdlAudioBackend::MixInto(void* mixer, std::uint8_t* stream, int bytes) {
  const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  // SDL hands out a buffer aligned for the format it was opened with (16-bit here).
  static_cast<VoiceMixer*>(mixer)->Mix(
      std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), samples));
}

void SdlAudioBackend::OpenDevice() {
  if (!start_pending_) return;
  start_pending_ = false;
  // The audio subsystem starts on the worker too: a driver's probing of sound servers and cards
  // takes tens of milliseconds (no server: every connection attempt times out), and the main
  // thread draws meanwhile. Nothing else starts or stops SDL subsystems while it runs; the
  // main thread takes the result over in AdoptDevice and stops the subsystem there.
  opening_ = true;
  opener_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudioBackend*>(self)->OpenOnThisThread();
        return 0;
      },
      "inkway-audio-open", this);
  if (opener_ == nullptr) OpenOnThisThread();  // no thread to be had: open here
}

void SdlAudioBackend::OpenOnThisThread() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: SDL audio unavailable, sound disabled: ") + SDL_GetError());
    opening_done_.store(true, std::memory_order_release);
    return;
  }
  opened_subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = VoiceMixer::kOutputChannels;
  want.samples = kDeviceFrames;
  want.callback = MixInto;
  want.userdata = mixer_.get();
  // No allowed changes: SDL converts to whatever the device really uses, so the mixer always
  // writes the format it was opened with. The device starts paused.
  opened_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (opened_device_ == 0) {
    Log::Warning(std::string("Audio: cannot open audio device, sound disabled: ") + SDL_GetError());
  } else {
    Log::Info("Audio: device opened with " + std::to_string(kChannels) + " channels");
  }
  opening_done_.store(true, std::memory_order_release);
}

SdlAudioBackend::~SdlAudioBackend() {
  AdoptDevice(/*wait=*/true);
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // its audio thread is gone after this
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::IsOpen() {
  OpenDevice();
  AdoptDevice(/*wait=*/true);
  return device_ != 0;
}

void SdlAudioBackend::AdoptDevice(bool wait) {
  if (!opening_) return;
  if (!wait && !opening_done_.load(std::memory_order_acquire)) return;
  if (opener_ != nullptr) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  opening_ = false;
  device_ = opened_device_;
  subsystem_started_ = opened_subsystem_;
  if (device_ == 0) {
    mixer_->Clear();
    if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started_ = false;
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

bool SdlAudioBackend::RegisterSound(SoundId id, std::string_view name, const SoundBuffer& buffer) {
  AdoptDevice(/*wait=*/false);
  if (buffer.sample_rate != kDeviceRate || (buffer.channels != 1 && buffer.channels != 2) ||
      buffer.samples.empty()) {
    Log::Error("Audio: sound '" + std::string(name) + "' has an unsupported format (" +
               std::to_string(buffer.sample_rate) + " Hz, " + std::to_string(buffer.channels) +
               " channels, " + std::to_string(buffer.samples.size()) + " samples); not loaded");
    return false;
  }
  const bool opening = opening_ || start_pending_;
  if (device_ == 0 && !opening) return true;  // silent mode accepts everything
  const DeviceLock lock(device_);
  return mixer_->AddSound(id, buffer);
}

VoiceId SdlAudioBackend::Play(SoundId id, float volume, bool loop) {
  AdoptDevice(/*wait=*/false);
  if (device_ == 0) return kNoVoice;
  const DeviceLock lock(device_);
  return mixer_->Play(id, volume, loop);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  AdoptDevice(/*wait=*/false);
  if (device_ == 0) return;
  const DeviceLock lock(device_);
  mixer_->Stop(voice);
}

bool SdlAudioBackend::IsVoicePlaying(VoiceId voice) const {
  if (device_ == 0) return false;
  const DeviceLock lock(device_);
  return mixer_->IsPlaying(voice);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  AdoptDevice(/*wait=*/false);
  // Kept before the device is open too: the mixer is the device's once it is.
  const DeviceLock lock(device_);
  mixer_->SetMasterVolume(volume);
}

}  // namespace engine
