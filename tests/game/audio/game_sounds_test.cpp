/*
 * Checks that the names the game plays have sound groups, and that registration adapts to what the
 * backend asks for. ClipRecorder stands in as the backend and notes what it is handed;
 * RegisteredClips runs the registration once with samples wanted and once without, and the two
 * recordings are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "game/audio/game_sounds.h"

namespace inkway {
namespace {

TEST(GameSounds, EveryNameTheGamePlaysHasAGroup) {
  engine::AudioManager audio(std::make_unique<engine::NullAudioBackend>());
  RegisterGameSounds(audio);
  for (const char* name :
       {"ButtonClick", "ButtonSwitch", "BeginRacer", "Draw", "CarRun", "BalloonPop", "CarBrake",
        "Explosive", "PersonDead", "WinSound", "RaceComplete", "Coin", "Cannon"}) {
    EXPECT_TRUE(audio.HasGroup(name)) << name;
  }
}

// Notes what every registered clip holds.
class ClipRecorder : public engine::NullAudioBackend {
 public:
  // Length and samples are noted separately because a buffer can report its frames while holding
  // no samples.
  struct Clip {
    std::string group;
    std::size_t frames;
    bool has_samples;
    bool operator==(const Clip&) const = default;
  };
  explicit ClipRecorder(bool needs_samples) : needs_samples_(needs_samples) {}
  bool NeedsSamples() const override { return needs_samples_; }
  bool RegisterSound(engine::SoundId id, std::string_view name,
                     const engine::SoundBuffer& buffer) override {
    clips.push_back({std::string(name), buffer.Frames(), !buffer.samples.empty()});
    return NullAudioBackend::RegisterSound(id, name, buffer);
  }
  std::vector<Clip> clips;

 private:
  bool needs_samples_;
};

// The manager owns the recorder, which dies with it on return, so the clips are handed back as a
// copy rather than a reference.
std::vector<ClipRecorder::Clip> RegisteredClips(bool needs_samples) {
  auto backend = std::make_unique<ClipRecorder>(needs_samples);
  ClipRecorder& recorder = *backend;
  engine::AudioManager audio(std::move(backend));
  RegisterGameSounds(audio);
  return recorder.clips;
}

TEST(GameSounds, ABackendThatPlaysNothingGetsEveryClipsLengthButNoSamples) {
  const std::vector<ClipRecorder::Clip> synthesized = RegisteredClips(true);
  std::vector<ClipRecorder::Clip> lengths = RegisteredClips(false);
  ASSERT_FALSE(synthesized.empty());
  for (const auto& clip : synthesized) EXPECT_TRUE(clip.has_samples) << clip.group;
  for (auto& clip : lengths) {
    EXPECT_FALSE(clip.has_samples) << clip.group;
    // Levels out the one field meant to differ, so the comparison below covers group names,
    // lengths and order of registration.
    clip.has_samples = true;
  }
  EXPECT_EQ(lengths, synthesized);
}

}  // namespace
}  // namespace inkway
