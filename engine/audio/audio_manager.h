#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_buffer.h"

namespace engine {

enum class ClipOrder { Random, RoundRobin };

// A named sound the game plays: one or more clips (a variant is picked per play).
struct SoundGroup {
  std::string name;
  std::vector<SoundBuffer> clips;
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;    // loops until Stop(name)
  ClipOrder order = ClipOrder::Random;
  // A new play beyond this many live instances stops the oldest, so rapid repeats never pile up.
  int max_instances = 8;
};

// Plays sound groups by name over an AudioBackend it owns. The master volume is 0 with sound
// off and 1 with sound on. Unknown names are logged once each and otherwise ignored.
class AudioManager {
 public:
  // Returns an index in [0, count); lets tests fix which random clip is played.
  using ClipPicker = std::function<std::size_t(std::size_t count)>;

  explicit AudioManager(std::unique_ptr<AudioBackend> backend, ClipPicker picker = {});
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Replaces a group of the same name. False (and an error line) for an unnamed group, one
  // without clips, or one whose clips the backend refuses.
  bool AddGroup(const SoundGroup& group);
  // Adds the groups `make` returns once a worker thread has made them: synthesis takes a while
  // and need not hold up the first frame. Until they join (at the first call after they are
  // ready) a name not yet known plays nothing and is not warned about.
  void AddGroupsInBackground(std::function<std::vector<SoundGroup>()> make);
  // Waits for groups still being made and adds them.
  void FinishBackgroundGroups();
  bool HasGroup(std::string_view name) const;  // groups still being made are not counted

  VoiceId Play(std::string_view name);
  void Stop(std::string_view name);  // every playing instance of the group
  void StopAll();
  bool IsPlaying(std::string_view name);

  void SetMasterVolume(float volume);  // clamped to 0..1
  float MasterVolume() const { return master_volume_; }

  AudioBackend& Backend() { return *backend_; }

 private:
  struct Group {
    std::vector<SoundId> clips;
    float volume = 1.0f;
    bool loop = false;
    ClipOrder order = ClipOrder::Random;
    std::size_t max_instances = 8;
    std::size_t next_clip = 0;
    std::vector<VoiceId> voices;  // oldest first
  };

  Group* Find(std::string_view name);
  void AdoptMadeGroups(bool wait);
  void PruneFinished(Group& group);
  std::size_t PickClip(Group& group);

  std::unique_ptr<AudioBackend> backend_;
  ClipPicker picker_;
  std::uint32_t rng_state_ = 0x2545f491u;
  std::map<std::string, Group, std::less<>> groups_;
  std::set<std::string, std::less<>> warned_unknown_;
  std::vector<std::future<std::vector<SoundGroup>>> being_made_;
  SoundId next_sound_ = 1;
  float master_volume_ = 1.0f;
};

}  // namespace engine
