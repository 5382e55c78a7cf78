/*
 * Maps sound names to groups of backend sound ids and tracks the voices each group has started, so
 * that playing, capping and stopping all work by name. Groups come in directly through AddGroup or
 * from worker threads through the futures in being_made_. Workers only build the data; it joins
 * groups_ on the calling thread, either in Find without waiting or in FinishBackgroundGroups with
 * waiting. No lock guards this state, so calls must not overlap across threads.
 */
#include "engine/audio/audio_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// NaN and infinities become full volume; std::clamp alone would let a NaN through to the backend.
float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend, ClipPicker picker)
    : backend_(std::move(backend)), picker_(std::move(picker)) {
  // The other methods use backend_ without a null check, so a silent backend stands in for a
  // missing one.
  if (backend_ == nullptr) {
    Log::Error("Audio: no audio backend given; sound disabled");
    backend_ = std::make_unique<NullAudioBackend>();
  }
  backend_->SetMasterVolume(master_volume_);
}

AudioManager::~AudioManager() {
  StopAll();
}

void AudioManager::AddGroupsInBackground(std::function<std::vector<SoundGroup>()> make) {
  // The async launch policy forces a separate thread. Destroying such a future waits for its
  // worker, so the manager's destruction can block until synthesis ends.
  being_made_.push_back(std::async(std::launch::async, std::move(make)));
}

void AudioManager::FinishBackgroundGroups() {
  AdoptMadeGroups(/*wait=*/true);
}

void AudioManager::AdoptMadeGroups(bool wait) {
  for (auto it = being_made_.begin(); it != being_made_.end();) {
    // A zero wait only polls, so groups that are not ready stay in the list for a later call.
    if (!wait && it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // A future yields its result only once, so it is erased right after being read.
    for (const SoundGroup& group : it->get()) AddGroup(group);
    it = being_made_.erase(it);
  }
}

bool AudioManager::AddGroup(const SoundGroup& group) {
  if (group.name.empty() || group.clips.empty()) {
    Log::Error("Audio: sound group '" + group.name + "' has no name or no clips; not added");
    return false;
  }
  Group added;
  added.volume = ClampVolume(group.volume);
  added.loop = group.loop;
  added.order = group.order;
  added.max_instances = static_cast<std::size_t>(std::max(1, group.max_instances));
  for (const SoundBuffer& clip : group.clips) {
    const SoundId id = next_sound_++;
    // The new group is built aside, so a refused clip leaves an existing group of this name and
    // its voices as they were.
    if (!backend_->RegisterSound(id, group.name, clip)) {
      Log::Error("Audio: sound group '" + group.name + "' has a clip the device refused");
      return false;
    }
    added.clips.push_back(id);
  }
  // The replaced entry takes its voice list with it; a looping voice left running could then no
  // longer be stopped by name.
  Stop(group.name);
  groups_.insert_or_assign(group.name, std::move(added));
  return true;
}

bool AudioManager::HasGroup(std::string_view name) const {
  return groups_.contains(name);
}

VoiceId AudioManager::Play(std::string_view name) {
  Group* group = Find(name);
  if (group == nullptr) return kNoVoice;
  PruneFinished(*group);
  // Makes room before starting: with max_instances 8 and 8 live voices, the oldest at the front is
  // stopped and the new one becomes the eighth.
  while (group->voices.size() >= group->max_instances) {
    backend_->Stop(group->voices.front());
    group->voices.erase(group->voices.begin());
  }
  const SoundId clip = group->clips[PickClip(*group)];
  const VoiceId voice = backend_->Play(clip, group->volume, group->loop);
  if (voice != kNoVoice) group->voices.push_back(voice);
  return voice;
}

void AudioManager::Stop(std::string_view name) {
  auto it = groups_.find(name);
  if (it == groups_.end()) return;  // stopping something never played is fine
  for (VoiceId voice : it->second.voices) backend_->Stop(voice);
  it->second.voices.clear();
}

void AudioManager::StopAll() {
  for (auto& [name, group] : groups_) {
    for (VoiceId voice : group.voices) backend_->Stop(voice);
    group.voices.clear();
  }
}

bool AudioManager::IsPlaying(std::string_view name) {
  auto it = groups_.find(name);
  if (it == groups_.end()) return false;
  PruneFinished(it->second);
  return !it->second.voices.empty();
}

void AudioManager::SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("Audio: ignoring a non-numeric master volume");
    return;
  }
  master_volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(master_volume_);
}

AudioManager::Group* AudioManager::Find(std::string_view name) {
  AdoptMadeGroups(/*wait=*/false);
  auto it = groups_.find(name);
  if (it != groups_.end()) return &it->second;
  // Returning before the warning matters because each name is warned about just once.
  if (!being_made_.empty()) return nullptr;  // it may be among those still being made
  if (warned_unknown_.emplace(name).second) {
    Log::Warning("Audio: no sound group named '" + std::string(name) + "'");
  }
  return nullptr;
}

void AudioManager::PruneFinished(Group& group) {
  std::erase_if(group.voices, [this](VoiceId voice) { return !backend_->IsVoicePlaying(voice); });
}

std::size_t AudioManager::PickClip(Group& group) {
  const std::size_t count = group.clips.size();
  if (count == 1) return 0;
  // The counter keeps growing and the remainder wraps it: three clips play as 0, 1, 2, 0.
  if (group.order == ClipOrder::RoundRobin) return group.next_clip++ % count;
  // The min keeps a picker that answers count or more inside the clip list.
  if (picker_) return std::min(picker_(count), count - 1);
  // A xorshift32 step; its state starts nonzero and therefore never reaches zero, where it would
  // stick.
  rng_state_ ^= rng_state_ << 13;
  rng_state_ ^= rng_state_ >> 17;
  rng_state_ ^= rng_state_ << 5;
  return rng_state_ % count;
}

}  // namespace engine
