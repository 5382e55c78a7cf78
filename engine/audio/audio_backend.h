#pragma once

#include <string_view>

#include "engine/audio/sound_buffer.h"

namespace engine {

using SoundId = int;
using VoiceId = int;
inline constexpr VoiceId kNoVoice = -1;

// The device side of audio: it holds PCM buffers under ids and mixes voices playing them.
// Volumes are 0..1. Implementations never throw; failures are logged and reported through the
// return values (a Play that cannot start returns kNoVoice).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // `name` is only for logs and call records. Re-registering an id replaces its buffer.
  virtual bool RegisterSound(SoundId id, std::string_view name, const SoundBuffer& buffer) = 0;
  virtual VoiceId Play(SoundId id, float volume, bool loop) = 0;
  // Stopping a voice that already finished is a no-op.
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // False for a backend that plays nothing and only times its voices: it needs each clip's
  // length, not its samples, so sounds for it need not be synthesized.
  virtual bool NeedsSamples() const { return true; }
};

}  // namespace engine
