/*
 * Simulates an audio device with bookkeeping alone: registered sounds supply durations, Play turns
 * them into voices with time remaining, and Advance is what lets one-shots run out. Calls are also
 * logged to a bounded history that CountCalls searches.
 */
#include "engine/audio/null_audio_backend.h"

#include <iterator>
#include <utility>

namespace engine {
namespace {

// Long headless runs keep only the recent history.
constexpr std::size_t kMaxRecordedCalls = 4096;

}  // namespace

bool NullAudioBackend::RegisterSound(SoundId id, std::string_view name, const SoundBuffer& buffer) {
  sounds_[id] = Sound{std::string(name), buffer.DurationSeconds()};
  Record(Call{CallKind::Register, std::string(name), kNoVoice, id, 0.0f, false});
  return true;
}

VoiceId NullAudioBackend::Play(SoundId id, float volume, bool loop) {
  auto sound = sounds_.find(id);
  // An unregistered id starts no voice and leaves no record, so CountCalls sees only plays that
  // began.
  if (sound == sounds_.end()) return kNoVoice;
  const VoiceId voice = next_voice_++;
  voices_[voice] = Voice{id, sound->second.duration, loop};
  Record(Call{CallKind::Play, sound->second.name, voice, id, volume, loop});
  return voice;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  std::string name;
  SoundId sound = 0;
  if (it != voices_.end()) {
    sound = it->second.sound;
    // The lookup finds an existing entry, since voices are made only from registered sounds and
    // sounds are never removed.
    name = sounds_[sound].name;
    voices_.erase(it);
  }
  Record(Call{CallKind::Stop, std::move(name), voice, sound, 0.0f, false});
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const {
  return voices_.contains(voice);
}

void NullAudioBackend::SetMasterVolume(float volume) {
  master_volume_ = volume;
  Record(Call{CallKind::MasterVolume, {}, kNoVoice, 0, volume, false});
}

void NullAudioBackend::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // Looping voices do not age, so only Stop ends them.
    if (!voice.loop) voice.remaining -= seconds;
    it = (!voice.loop && voice.remaining <= 0.0) ? voices_.erase(it) : std::next(it);
  }
}

void NullAudioBackend::Record(Call call) {
  if (calls_.size() >= kMaxRecordedCalls) {
    // Dropping half at once keeps the shifting rare: at 4096 calls the oldest 2048 go, and the
    // next 2048 appends erase nothing.
    calls_.erase(calls_.begin(), calls_.begin() + kMaxRecordedCalls / 2);
  }
  calls_.push_back(std::move(call));
}

// Counts only what the bounded history still holds, so totals from a long run can fall short of
// the calls made.
int NullAudioBackend::CountCalls(CallKind kind, std::string_view name) const {
  int count = 0;
  for (const Call& call : calls_) {
    if (call.kind == kind && call.name == name) ++count;
  }
  return count;
}

}  // namespace engine
