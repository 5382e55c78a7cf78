#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing and records every call, for headless runs and tests. Voices stay "playing"
// until stopped, or, for one-shots, until Advance() moves past their length.
class NullAudioBackend : public AudioBackend {
 public:
  enum class CallKind { Register, Play, Stop, MasterVolume };
  struct Call {
    CallKind kind;
    std::string name;  // sound name (empty for MasterVolume, or for Stop of an unknown voice)
    VoiceId voice = kNoVoice;
    SoundId sound = 0;
    float volume = 0.0f;
    bool loop = false;
  };

  bool RegisterSound(SoundId id, std::string_view name, const SoundBuffer& buffer) override;
  VoiceId Play(SoundId id, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  bool NeedsSamples() const override { return false; }

  // Moves the simulated clock; one-shot voices end once their buffer's length has passed.
  void Advance(double seconds);

  // The most recent calls (older ones are dropped in long runs).
  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  int CountCalls(CallKind kind, std::string_view name) const;
  int PlayingCount() const { return static_cast<int>(voices_.size()); }
  float MasterVolume() const { return master_volume_; }

 private:
  struct Sound {
    std::string name;
    double duration = 0.0;
  };
  struct Voice {
    SoundId sound;
    double remaining;  // seconds; ignored when looping
    bool loop;
  };

  void Record(Call call);

  std::map<SoundId, Sound> sounds_;
  std::map<VoiceId, Voice> voices_;
  std::vector<Call> calls_;
  VoiceId next_voice_ = 1;
  float master_volume_ = 1.0f;
};

}  // namespace engine
