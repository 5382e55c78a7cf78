/*
 * Mixes short buffers with hand-computed samples and compares the output exactly. Sounds are added
 * under an id, played as voices on a fixed number of channels, and each Mix call writes the next
 * frames and moves the voices on. The order of Mix calls therefore matters: every call continues
 * where the one before it stopped.
 */
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Samples are interleaved, so the buffer holds frames times channels values: 4 frames of 3
// channels are 12 samples.
SoundBuffer Constant(std::int16_t value, std::size_t frames, int channels = 1) {
  SoundBuffer buffer;
  buffer.channels = channels;
  buffer.samples.assign(frames * static_cast<std::size_t>(channels), value);
  return buffer;
}

// The output is filled with 123 beforehand, so any sample that the mixer fails to write shows up
// in the comparison.
std::vector<std::int16_t> Mix(VoiceMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * VoiceMixer::kOutputChannels, 123);
  mixer.Mix(out);
  return out;
}

TEST(VoiceMixerTest, SumsVoicesAtTheirVolumesUnderTheMasterAndSaturates) {
  VoiceMixer mixer(4);
  ASSERT_TRUE(mixer.AddSound(1, Constant(1000, 64)));
  SoundBuffer stereo;
  stereo.channels = 2;
  stereo.samples = {100, -300, 100, -300};
  ASSERT_TRUE(mixer.AddSound(2, stereo));
  ASSERT_TRUE(mixer.AddSound(3, Constant(30000, 64)));

  mixer.Play(1, 0.5f, true);
  mixer.Play(2, 1.f, true);
  std::vector<std::int16_t> out = Mix(mixer, 4);
  // The mono sound on both sides at half volume, the stereo one side by side.
  EXPECT_EQ(out, (std::vector<std::int16_t>{600, 200, 600, 200, 600, 200, 600, 200}));

  mixer.SetMasterVolume(0.5f);
  out = Mix(mixer, 1);
  EXPECT_EQ(out, (std::vector<std::int16_t>{300, 100}));

  // Loud voices together clip at the format's limits instead of wrapping round.
  mixer.SetMasterVolume(1.f);
  mixer.Play(3, 1.f, true);
  mixer.Play(3, 1.f, true);
  out = Mix(mixer, 1);
  // The two earlier voices still play, so the left sum is 500 + 100 + 30000 + 30000 = 60600, which
  // is held at 32767.
  EXPECT_EQ(out[0], 32767);
  mixer.SetMasterVolume(-1.f);  // out of range: clamped to silence, as NaN is
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(VoiceMixerTest, OneShotsEndAndFreeTheirChannelLoopsWrapAround) {
  VoiceMixer mixer(1);
  SoundBuffer ramp;
  ramp.samples = {1, 2, 3};
  ASSERT_TRUE(mixer.AddSound(1, ramp));

  const VoiceId once = mixer.Play(1, 1.f, false);
  ASSERT_NE(once, kNoVoice);
  EXPECT_EQ(mixer.Play(1, 1.f, false), kNoVoice) << "the only channel is busy";
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{1, 1, 2, 2}));
  EXPECT_TRUE(mixer.IsPlaying(once));
  // The last frame, then silence: the buffer is written whole.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{3, 3, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(once));

  const VoiceId looped = mixer.Play(1, 1.f, true);
  ASSERT_NE(looped, kNoVoice);
  EXPECT_NE(looped, once) << "a voice id is never handed out twice";
  // Five frames from a loop of three: 1, 2, 3, then 1, 2 again, each on both sides.
  EXPECT_EQ(Mix(mixer, 5), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
  mixer.Stop(looped);
  // A voice that has already been stopped can be stopped again without effect.
  mixer.Stop(looped);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(VoiceMixerTest, ReplacingASoundStopsItsVoicesAndBadBuffersAreRefused) {
  VoiceMixer mixer(2);
  ASSERT_TRUE(mixer.AddSound(1, Constant(500, 8)));
  const VoiceId voice = mixer.Play(1, 1.f, true);
  ASSERT_TRUE(mixer.AddSound(1, Constant(7, 8)));
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // The voice ends with the old samples; it does not carry on with the new ones. The next play is
  // the first to give 7.
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
  mixer.Play(1, 1.f, false);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{7, 7}));

  EXPECT_EQ(mixer.Play(2, 1.f, false), kNoVoice) << "unknown sound";
  EXPECT_FALSE(mixer.AddSound(2, SoundBuffer{}));
  // Three channels are refused, as the empty buffer was. The stereo buffer with one sample below
  // is refused because it does not hold a whole frame.
  EXPECT_FALSE(mixer.AddSound(2, Constant(1, 4, 3)));
  SoundBuffer half_frame;
  half_frame.channels = 2;
  half_frame.samples = {5};
  EXPECT_FALSE(mixer.AddSound(2, half_frame));
  EXPECT_FALSE(mixer.HasSound(2));

  mixer.Clear();
  EXPECT_FALSE(mixer.HasSound(1));
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

}  // namespace
}  // namespace engine
