/*
 * Registers the default sounds with an AudioManager on a silent backend, plays each one by name,
 * and checks from the backend's recorded calls that it really started.
 */
#include "game/audio/default_sounds.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace inkway {
namespace {

using engine::AudioManager;
using engine::kNoVoice;
using engine::LogCapture;
using engine::LogLevel;
using engine::NullAudioBackend;

TEST(DefaultSoundsTest, EveryGameSoundIsRegisteredAndPlayable) {
  LogCapture log;
  auto backend = std::make_unique<NullAudioBackend>();
  // The manager takes ownership of the backend, so this plain pointer is good only as long as the
  // manager lives.
  NullAudioBackend* calls = backend.get();
  AudioManager manager(std::move(backend));
  ASSERT_TRUE(RegisterDefaultSounds(manager));

  for (const char* name :
       {"ButtonClick", "Coin", "Pop", "EngineRun", "Brake", "Explosion", "Cannon", "WinSound",
        "RaceComplete", "LoseSound", "Whoosh", "Lazer", "Saw", "PushBar", "PressButton"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(manager.HasGroup(name));
    EXPECT_NE(manager.Play(name), kNoVoice);
    EXPECT_EQ(calls->CountCalls(NullAudioBackend::CallKind::Play, name), 1);
  }
  // Ties the list above to the registered set: adding a default sound means changing both the list
  // and this count.
  EXPECT_EQ(DefaultSoundNames().size(), 15u);
  for (auto name : DefaultSoundNames()) EXPECT_TRUE(manager.HasGroup(name)) << name;
  EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);

  // Only the engine hum loops; a looping one-shot would drone until the level ends.
  calls->Advance(5.0);
  // All the sounds started above are still unstopped, so one remaining voice means the others ran
  // out by themselves within five seconds.
  EXPECT_TRUE(manager.IsPlaying("EngineRun"));
  EXPECT_EQ(calls->PlayingCount(), 1);
}

}  // namespace
}  // namespace inkway
