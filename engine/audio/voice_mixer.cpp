/*
 * Software mixing of 16-bit sounds into interleaved stereo. AddSound stores a private copy of each
 * buffer, Play points a free channel at one, and Mix sums the busy channels in float before
 * rounding to 16 bits. Channels hold raw pointers into sounds_, so a channel must be reset before
 * the sound it plays is replaced or dropped. A channel is free exactly when its voice is kNoVoice.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Infinities count as silence like NaN, so an overflowed volume doesn't play at full level.
float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

// Clamps before converting, since an out-of-range value would not fit: two voices at 30000 sum to
// 60000 and come out as 32767.
std::int16_t Saturate(float sample) {
  constexpr float kLow = std::numeric_limits<std::int16_t>::min();
  constexpr float kHigh = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, kLow, kHigh)));
}

}  // namespace

VoiceMixer::VoiceMixer(int channels) : channels_(static_cast<std::size_t>(std::max(1, channels))) {}

bool VoiceMixer::AddSound(SoundId id, const SoundBuffer& buffer) {
  if ((buffer.channels != 1 && buffer.channels != 2) || buffer.samples.empty()) return false;
  auto sound = std::make_unique<Sound>();
  sound->channels = buffer.channels;
  sound->samples = buffer.samples;
  // Whole frames only: a stray odd sample of a stereo buffer is never read.
  sound->samples.resize(sound->frames() * static_cast<std::size_t>(sound->channels));
  // A stereo buffer with a single sample has 1 / 2 = 0 whole frames, so it is refused here
  // although it was not empty.
  if (sound->samples.empty()) return false;
  auto [it, added] = sounds_.try_emplace(id);
  if (!added) {
    // Assigning the new sound frees the old one, so channels still pointing at it must be reset
    // first.
    for (Channel& channel : channels_) {
      if (channel.sound == it->second.get()) channel = Channel{};
    }
  }
  it->second = std::move(sound);
  return true;
}

void VoiceMixer::Clear() {
  std::fill(channels_.begin(), channels_.end(), Channel{});
  sounds_.clear();
}

VoiceId VoiceMixer::Play(SoundId id, float volume, bool loop) {
  auto sound = sounds_.find(id);
  if (sound == sounds_.end()) return kNoVoice;
  auto free = std::find_if(channels_.begin(), channels_.end(),
                           [](const Channel& c) { return c.voice == kNoVoice; });
  if (free == channels_.end()) return kNoVoice;
  *free = Channel{next_voice_++, sound->second.get(), 0, ClampVolume(volume), loop};
  return free->voice;
}

void VoiceMixer::Stop(VoiceId voice) {
  if (Channel* channel = ChannelOf(voice)) *channel = Channel{};
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
  return ChannelOf(voice) != nullptr;
}

void VoiceMixer::SetMasterVolume(float volume) {
  master_volume_ = ClampVolume(volume);
}

void VoiceMixer::Mix(std::span<std::int16_t> out) {
  const std::size_t frames = out.size() / kOutputChannels;
  sum_.assign(frames * kOutputChannels, 0.f);
  for (Channel& channel : channels_) {
    if (channel.voice == kNoVoice) continue;
    const Sound& sound = *channel.sound;
    const std::size_t length = sound.frames();
    const float gain = channel.volume * master_volume_;
    const auto step = static_cast<std::size_t>(sound.channels);
    for (std::size_t f = 0; f < frames; ++f) {
      // The wrap is checked before a read, not after, so a looping voice may rest at frame ==
      // length between two mixes.
      if (channel.frame >= length) {
        if (!channel.loop) break;
        channel.frame = 0;
      }
      const std::int16_t* in = &sound.samples[channel.frame * step];
      sum_[f * 2] += static_cast<float>(in[0]) * gain;
      // The right side reads in[0] again for mono (step 1) and in[1] for stereo (step 2).
      sum_[f * 2 + 1] += static_cast<float>(in[step - 1]) * gain;
      ++channel.frame;
    }
    // A one-shot voice frees its channel the moment its last frame is out.
    if (!channel.loop && channel.frame >= length) channel = Channel{};
  }
  for (std::size_t i = 0; i < sum_.size(); ++i) out[i] = Saturate(sum_[i]);
  // With an odd output size one sample is left over: for 5 samples, 2 frames fill 4 and the fifth
  // is zeroed.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(sum_.size()), out.end(), std::int16_t{0});
}

VoiceMixer::Channel* VoiceMixer::ChannelOf(VoiceId voice) {
  if (voice == kNoVoice) return nullptr;
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [voice](const Channel& c) { return c.voice == voice; });
  return it != channels_.end() ? &*it : nullptr;
}

const VoiceMixer::Channel* VoiceMixer::ChannelOf(VoiceId voice) const {
  return const_cast<VoiceMixer*>(this)->ChannelOf(voice);
}

}  // namespace engine
