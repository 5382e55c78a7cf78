/*
 * Plays registered sounds on SDL_mixer channels, with the device opened by a worker thread. The
 * worker writes only opening_ and then opening_done_ in this object; AdoptDevice joins it on the
 * main thread and turns the sounds registered meanwhile into chunks. Play hands out increasing
 * voice numbers, and channel_voice_ and channel_sound_ record what each channel was last given.
 * Those sound pointers do not own, so a sound's channels are halted before it is replaced.
 */
#include "engine/sdl/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = SoundBuffer::kDefaultSampleRate;
constexpr int kDeviceChannels = 2;
// At 44100 Hz, 1024 frames are about 23 ms of sound per mix.
constexpr int kChunkFrames = 1024;

int ToMixVolume(float volume) {
  // Tested first because clamp lets NaN through to lround. Infinity also becomes silence, not full
  // volume; 0.5 gives 64 of 128.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The chunk points into `pcm` (Mix_QuickLoad_RAW does not copy), so both live and die together.
struct SdlMixerAudioBackend::Sound {
  std::string name;
  std::vector<std::int16_t> pcm;  // interleaved stereo
  Mix_Chunk* chunk = nullptr;
};

// Mix_FreeChunk halts channels still playing the chunk and leaves quick-loaded samples alone, so
// pcm must outlive that call.
void SdlMixerAudioBackend::SoundDeleter::operator()(Sound* sound) const {
  if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
  delete sound;
}

SdlMixerAudioBackend::SdlMixerAudioBackend(DeviceStart start) {
  // Set for kNow as well, since OpenDevice does nothing without it.
  start_pending_ = true;
  if (start == DeviceStart::kNow) OpenDevice();
}

void SdlMixerAudioBackend::OpenDevice() {
  if (!start_pending_) return;
  // Cleared before the attempt, so a failed start is not repeated.
  start_pending_ = false;
  // SDL's subsystems start and stop on the main thread; only the device opens on the worker.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: SDL audio unavailable, sound disabled: ") + SDL_GetError());
    sounds_.clear();
    return;
  }
  subsystem_started_ = true;
  opener_ = std::thread([this] {
    Opening& o = opening_;
    // No allowed changes: SDL converts to whatever the device really uses, so our buffers
    // always match the mixer's format.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kChunkFrames, nullptr, 0) !=
        0) {
      Log::Warning(std::string("Audio: cannot open audio device, sound disabled: ") +
                   Mix_GetError());
    } else {
      o.open = true;
      // SDL_mixer may grant fewer channels than asked; the channel tables are sized by this count.
      o.channels = Mix_AllocateChannels(kChannels);
      Log::Info("Audio: SDL_mixer opened with " + std::to_string(o.channels) + " channels");
    }
    // Must come last: the release store publishes opening_ to the acquire load in AdoptDevice.
    opening_done_.store(true, std::memory_order_release);
  });
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // Waits even if nothing was played, because destroying a joinable std::thread ends the program.
  AdoptDevice(/*wait=*/true);
  if (open_) {
    Mix_HaltChannel(-1);
    sounds_.clear();  // chunks must go before the device closes
    Mix_CloseAudio();
  }
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::IsOpen() {
  OpenDevice();
  AdoptDevice(/*wait=*/true);
  return open_;
}

void SdlMixerAudioBackend::AdoptDevice(bool wait) {
  // Joinable doubles as "not yet taken over": after the join below, later calls return here.
  if (!opener_.joinable()) return;
  if (!wait && !opening_done_.load(std::memory_order_acquire)) return;
  opener_.join();
  open_ = opening_.open;
  if (!open_) {
    sounds_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started_ = false;
    return;
  }
  channel_voice_.assign(static_cast<std::size_t>(opening_.channels), kNoVoice);
  channel_sound_.assign(static_cast<std::size_t>(opening_.channels), nullptr);
  // A volume set while the device was opening was only stored, so it is applied now.
  Mix_MasterVolume(ToMixVolume(master_volume_));
  // Sounds that fail to load are dropped, so each one left in the map has a chunk for Play.
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    it = LoadChunk(*it->second) ? std::next(it) : sounds_.erase(it);
  }
}

// The chunk keeps the address of the samples, so pcm must not be resized afterwards. Moving the
// SoundPtr is fine, as the Sound itself stays where it is.
bool SdlMixerAudioBackend::LoadChunk(Sound& sound) {
  const std::size_t bytes = sound.pcm.size() * sizeof(std::int16_t);
  if (bytes > std::numeric_limits<Uint32>::max()) {
    Log::Error("Audio: sound '" + sound.name + "' is too long; not loaded");
    return false;
  }
  sound.chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.pcm.data()), static_cast<Uint32>(bytes));
  if (sound.chunk == nullptr) {
    Log::Error("Audio: cannot load sound '" + sound.name + "': " + Mix_GetError());
    return false;
  }
  return true;
}

bool SdlMixerAudioBackend::RegisterSound(SoundId id, std::string_view name,
                                         const SoundBuffer& buffer) {
  AdoptDevice(/*wait=*/false);
  if (buffer.sample_rate != kDeviceRate || (buffer.channels != 1 && buffer.channels != 2) ||
      buffer.samples.empty()) {
    Log::Error("Audio: sound '" + std::string(name) + "' has an unsupported format (" +
               std::to_string(buffer.sample_rate) + " Hz, " + std::to_string(buffer.channels) +
               " channels, " + std::to_string(buffer.samples.size()) + " samples); not loaded");
    return false;
  }
  // True from construction with kLater until the device is taken over or fails.
  const bool opening = opener_.joinable() || start_pending_;
  if (!open_ && !opening) return true;  // silent mode accepts everything

  SoundPtr sound(new Sound{std::string(name), {}, nullptr});
  if (buffer.channels == 2) {
    sound->pcm = buffer.samples;
  } else {
    // Each mono sample goes to both sides: {5, -3} becomes {5, 5, -3, -3}.
    sound->pcm.reserve(buffer.samples.size() * 2);
    for (std::int16_t sample : buffer.samples) {
      sound->pcm.push_back(sample);
      sound->pcm.push_back(sample);
    }
  }
  // Still opening: the chunk is made when the device is taken over.
  if (!opening && !LoadChunk(*sound)) return false;
  auto existing = sounds_.find(id);
  if (existing != sounds_.end()) {
    // Done before the assignment destroys the old sound, or channel_sound_ would keep a dangling
    // pointer.
    HaltChannelsPlaying(existing->second.get());
    existing->second = std::move(sound);
  } else {
    sounds_.emplace(id, std::move(sound));
  }
  return true;
}

VoiceId SdlMixerAudioBackend::Play(SoundId id, float volume, bool loop) {
  AdoptDevice(/*wait=*/false);
  if (!open_) return kNoVoice;
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return kNoVoice;
  // Channel -1 asks for any free one; when all are busy the call fails and the sound is skipped.
  // Loop count -1 repeats without end, 0 plays once.
  const int channel = Mix_PlayChannel(-1, it->second->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channel_voice_.size())) return kNoVoice;
  Mix_Volume(channel, ToMixVolume(volume));
  const VoiceId voice = next_voice_++;
  channel_voice_[static_cast<std::size_t>(channel)] = voice;
  channel_sound_[static_cast<std::size_t>(channel)] = it->second.get();
  return voice;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
  AdoptDevice(/*wait=*/false);
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

// Being const it cannot adopt the device, but no voice exists before Play has done so.
bool SdlMixerAudioBackend::IsVoicePlaying(VoiceId voice) const {
  return ChannelOf(voice) >= 0;
}

void SdlMixerAudioBackend::SetMasterVolume(float volume) {
  // Stored first, so that AdoptDevice applies the new value if it takes over the device now.
  master_volume_ = volume;
  AdoptDevice(/*wait=*/false);
  if (open_) Mix_MasterVolume(ToMixVolume(volume));
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
  if (!open_ || voice == kNoVoice) return -1;
  for (std::size_t channel = 0; channel < channel_voice_.size(); ++channel) {
    if (channel_voice_[channel] == voice) {
      const int index = static_cast<int>(channel);
      // An entry outlives its sound, so a match alone proves nothing. If voice 7 has ended, its
      // channel reads as stopped; once voice 9 reuses the channel, 7 is no longer found.
      return Mix_Playing(index) != 0 ? index : -1;
    }
  }
  return -1;
}

void SdlMixerAudioBackend::HaltChannelsPlaying(const Sound* sound) {
  for (std::size_t channel = 0; channel < channel_sound_.size(); ++channel) {
    if (channel_sound_[channel] == sound) {
      Mix_HaltChannel(static_cast<int>(channel));
      channel_sound_[channel] = nullptr;
      channel_voice_[channel] = kNoVoice;
    }
  }
}

}  // namespace engine
