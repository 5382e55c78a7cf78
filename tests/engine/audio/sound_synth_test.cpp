/*
 * Runs one set of checks over a table of synthesised sounds: length, loudness, headroom,
 * repeatability and the lengths-only output. Each row holds a function that makes its sound on
 * whichever synth the test passes in, so the same row serves different seeds and output modes. Two
 * separate tests cover what the table cannot: the seam of the engine loop and the effect of the
 * seed.
 */
#include "engine/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/test_names.h"

namespace engine {
namespace {

// One row of the table. The length limits are inclusive and in seconds, wide enough for a sound to
// be retuned without touching its row.
struct SynthCase {
  std::string name;
  std::function<SoundBuffer(SoundSynth&)> make;
  double min_seconds;
  double max_seconds;
};

// Root mean square of the samples, squared as doubles so that the sum cannot overflow. An empty
// buffer gives 0/0, a NaN, which fails the greater-than check in the test.
double Rms(const SoundBuffer& buffer) {
  double sum = 0.0;
  for (auto s : buffer.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(buffer.samples.size()));
}

// Widened to int before abs, because 32768, the magnitude of the int16 minimum, does not fit in 16
// bits.
int Peak(const SoundBuffer& buffer) {
  int peak = 0;
  for (auto s : buffer.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

class SoundSynthTest : public ::testing::TestWithParam<SynthCase> {};

TEST_P(SoundSynthTest, IsAudibleBoundedAndOfExpectedLength) {
  SoundSynth synth(7);
  const SoundBuffer buffer = GetParam().make(synth);

  EXPECT_EQ(buffer.sample_rate, 44100);
  EXPECT_EQ(buffer.channels, 1);
  EXPECT_GE(buffer.DurationSeconds(), GetParam().min_seconds);
  EXPECT_LE(buffer.DurationSeconds(), GetParam().max_seconds);
  // Loud enough to hear, never at the rail (the int16 minimum would mean clipping or overflow).
  EXPECT_GT(Rms(buffer), 300.0);
  EXPECT_GT(Peak(buffer), 8000);
  // The limit is 32267, which leaves 500 steps of headroom below full scale.
  EXPECT_LT(Peak(buffer), 32767 - 500);
  EXPECT_FALSE(std::any_of(buffer.samples.begin(), buffer.samples.end(),
                           [](std::int16_t s) { return s == -32768; }));
}

TEST_P(SoundSynthTest, SameSeedGivesSameSamples) {
  SoundSynth a(42);
  SoundSynth b(42);
  // Two synths with one seed, not one synth used twice: a second sound from the same synth draws a
  // later seed and could differ.
  EXPECT_EQ(GetParam().make(a).samples, GetParam().make(b).samples);
}

TEST_P(SoundSynthTest, LengthsOnlyGiveTheSameLengthWithoutSamples) {
  SoundSynth full(7);
  SoundSynth lengths(7, SoundSynth::Output::kLengthsOnly);
  // Twice: the second sound of a synth draws a later noise seed.
  for (int i = 0; i < 2; ++i) {
    const SoundBuffer made = GetParam().make(full);
    // Both synths make the same number of sounds in step, so each round compares sounds at the
    // same place in the seed sequence.
    const SoundBuffer outline = GetParam().make(lengths);
    EXPECT_TRUE(outline.samples.empty());
    EXPECT_EQ(outline.sample_rate, made.sample_rate);
    EXPECT_EQ(outline.Frames(), made.Frames());
    EXPECT_DOUBLE_EQ(outline.DurationSeconds(), made.DurationSeconds());
  }
}

// The last row passes a NaN pitch and is held to the same checks as the rest, so a bad pitch must
// still give an audible sound of normal length.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundSynthTest,
    ::testing::Values(
        SynthCase{"ButtonClick", [](SoundSynth& s) { return s.ButtonClick(); }, 0.01, 0.1},
        SynthCase{"Coin", [](SoundSynth& s) { return s.Coin(); }, 0.2, 0.6},
        SynthCase{"Pop", [](SoundSynth& s) { return s.Pop(); }, 0.05, 0.2},
        SynthCase{"EngineLoop", [](SoundSynth& s) { return s.EngineLoop(); }, 0.2, 1.0},
        SynthCase{"Explosion", [](SoundSynth& s) { return s.Explosion(); }, 0.8, 2.0},
        SynthCase{"Cannon", [](SoundSynth& s) { return s.Cannon(); }, 0.2, 1.0},
        SynthCase{"WinJingle", [](SoundSynth& s) { return s.WinJingle(); }, 0.5, 2.0},
        SynthCase{"Lose", [](SoundSynth& s) { return s.Lose(); }, 0.5, 2.0},
        SynthCase{"ButtonPress", [](SoundSynth& s) { return s.ButtonPress(); }, 0.05, 0.3},
        SynthCase{"Brake", [](SoundSynth& s) { return s.Brake(); }, 0.3, 1.0},
        SynthCase{"RaceFanfare", [](SoundSynth& s) { return s.RaceFanfare(); }, 0.8, 2.5},
        SynthCase{"LaserHum", [](SoundSynth& s) { return s.LaserHum(); }, 0.3, 1.5},
        SynthCase{"Saw", [](SoundSynth& s) { return s.Saw(); }, 0.3, 1.5},
        SynthCase{"Whoosh", [](SoundSynth& s) { return s.Whoosh(); }, 0.2, 1.0},
        SynthCase{"SpringWithGarbagePitch", [](SoundSynth& s) { return s.Spring(std::nanf("")); },
                  0.2, 1.0}),
    engine::testing::NameMember{});

TEST(SoundSynthLoopTest, EngineLoopSeamIsNoLouderThanItsOwnSteps) {
  SoundSynth synth;
  const SoundBuffer loop = synth.EngineLoop();
  const auto& s = loop.samples;
  // When the loop repeats, the last sample is followed by the first. That jump may be no larger
  // than the largest one between neighbours inside the loop, or it would be heard as a click.
  int largest_step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
  }
  EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
}

TEST(SoundSynthSeedTest, DifferentSeedsChangeTheNoise) {
  SoundSynth a(1);
  SoundSynth b(2);
  // Explosion is used because it contains noise; a sound made of pure tones could be equal for
  // both seeds.
  EXPECT_NE(a.Explosion().samples, b.Explosion().samples);
}

}  // namespace
}  // namespace engine
