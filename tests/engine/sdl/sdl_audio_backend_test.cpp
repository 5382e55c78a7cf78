#include "engine/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/sound_synth.h"
#include "engine/core/log.h"

namespace engine {
namespace {

TEST(SdlAudioBackendTest, PlaysOnTheDummyDriverOrFallsBackToSilence) {
  // Never touch a real sound card from tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  SdlAudioBackend backend;
  SoundSynth synth;

  if (!backend.IsOpen()) {
    // The fallback: one warning, calls accepted, nothing plays.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(backend.RegisterSound(1, "Coin", synth.Coin()));
    EXPECT_EQ(backend.Play(1, 1.0f, false), kNoVoice);
    backend.SetMasterVolume(0.0f);
    GTEST_SKIP() << "SDL dummy audio driver unavailable; checked the silent fallback";
  }

  ASSERT_TRUE(backend.RegisterSound(1, "EngineRun", synth.EngineLoop()));
  ASSERT_TRUE(backend.RegisterSound(2, "Coin", synth.Coin()));
  const VoiceId engine_run = backend.Play(1, 0.5f, /*loop=*/true);
  const VoiceId coin = backend.Play(2, 1.0f, /*loop=*/false);
  ASSERT_NE(engine_run, kNoVoice);
  ASSERT_NE(coin, kNoVoice);
  EXPECT_NE(engine_run, coin);
  EXPECT_TRUE(backend.IsVoicePlaying(engine_run));

  backend.SetMasterVolume(0.0f);
  backend.SetMasterVolume(1.0f);
  backend.Stop(engine_run);
  EXPECT_FALSE(backend.IsVoicePlaying(engine_run));
  backend.Stop(engine_run);  // stopping twice is harmless
  EXPECT_EQ(backend.Play(99, 1.0f, false), kNoVoice);

  // A buffer at a rate we do not resample is refused with a clear line, not played wrong.
  SoundBuffer odd = synth.Pop();
  odd.sample_rate = 22050;
  EXPECT_FALSE(backend.RegisterSound(3, "Pop", odd));
  EXPECT_TRUE(log.Contains("unsupported format"));
}

// The device opens on a worker; what is registered before it is open plays once it is.
TEST(SdlAudioBackendTest, SoundsRegisteredWhileTheDeviceOpensPlayOnceItIs) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  SoundSynth synth;
  ASSERT_TRUE(backend.RegisterSound(1, "EngineRun", synth.EngineLoop()));
  backend.SetMasterVolume(0.0f);
  if (!backend.IsOpen()) GTEST_SKIP() << "SDL dummy audio driver unavailable";
  const VoiceId voice = backend.Play(1, 1.0f, /*loop=*/true);
  EXPECT_NE(voice, kNoVoice);
  EXPECT_TRUE(backend.IsVoicePlaying(voice));
}

// The device's thread really mixes: a short one-shot voice ends on its own.
TEST(SdlAudioBackendTest, TheDeviceMixesAOneShotVoiceToItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  if (!backend.IsOpen()) GTEST_SKIP() << "SDL dummy audio driver unavailable";
  SoundBuffer blip;
  blip.samples.assign(441, 1000);  // 10 ms
  ASSERT_TRUE(backend.RegisterSound(1, "Blip", blip));
  backend.SetMasterVolume(0.0f);
  const VoiceId voice = backend.Play(1, 1.0f, /*loop=*/false);
  ASSERT_NE(voice, kNoVoice);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend.IsVoicePlaying(voice) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(backend.IsVoicePlaying(voice));
}

TEST(SdlAudioBackendTest, NoUsableDeviceMeansOneWarningAndSilence) {
  setenv("SDL_AUDIODRIVER", "inkway_no_such_driver", 1);
  LogCapture log;
  {
    SdlAudioBackend backend;
    SoundSynth synth;
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_TRUE(backend.RegisterSound(1, "Coin", synth.Coin()));
    EXPECT_EQ(backend.Play(1, 1.0f, true), kNoVoice);
    EXPECT_FALSE(backend.IsVoicePlaying(1));
    backend.Stop(1);
    backend.SetMasterVolume(0.5f);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("sound disabled"));
}

}  // namespace
}  // namespace engine
