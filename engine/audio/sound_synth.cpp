/*
 * Builds the game's sound effects from oscillators, filtered noise and decay envelopes. Each
 * recipe passes Render a length, a peak level and a lambda that fills a signal of doubles; Render
 * hands that to Finish, which fades, normalizes and converts it to 16-bit mono. When only lengths
 * are wanted, Render skips the lambda and returns a buffer with just a frame count. Noisy recipes
 * draw a seed from the shared state_ first, so the order in which they are called on one
 * SoundSynth decides the noise each gets.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

std::size_t FramesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}
double TimeAt(std::size_t i) {
  return static_cast<double>(i) / kRate;
}

// Non-finite pitch means unchanged; other values are held within two octaves either way, so 10
// becomes 4.
float SafePitch(float pitch) {
  if (!std::isfinite(pitch)) return 1.0f;
  return std::clamp(pitch, 0.25f, 4.0f);
}

// xorshift32: tiny, fast and identical everywhere.
class Noise {
 public:
  // Zero is a fixed point of xorshift and would give the same value forever, so it is swapped for
  // a nonzero constant.
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state onto 0 to 2, and subtracting 1 centres it: a state of
    // 2^31 gives 0.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

class LowPass {
 public:
  double Process(double in, double cutoff_hz) {
    // One-pole smoothing: the output moves a fraction a of the way to the input at each sample.
    // The fraction is worked out per call, so the cutoff may sweep while out_ carries on without a
    // jump.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff_hz / kRate);
    out_ += a * (in - out_);
    return out_;
  }

 private:
  double out_ = 0.0;
};

// Chamberlin state-variable filter; the band-pass output. Stable for cutoffs well below kRate/6.
class BandPass {
 public:
  double Process(double in, double center_hz, double damping) {
    // The cap keeps high centres in the stable range: Whoosh at pitch 4 asks for up to 4 * 2500 =
    // 10000 Hz and gets 6000.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(center_hz, 6000.0) / kRate);
    // The order of updates is part of the filter: low_ uses the previous band_, high uses the new
    // low_, and band_ moves last. Less damping makes the resonance sharper.
    low_ += f * band_;
    const double high = in - low_ - damping * band_;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0.0;
  double band_ = 0.0;
};

// Phase-accumulating oscillator, so frequency sweeps stay continuous.
class Oscillator {
 public:
  double Sine(double hz) { return std::sin(Advance(hz)); }
  // Sine plus a few harmonics: a soft, toy-like tone.
  double Bright(double hz, std::initializer_list<double> harmonics) {
    const double phase = Advance(hz);
    double sum = 0.0;
    int k = 1;
    // The position in the list is the multiple of the base frequency, so {1.0, 0.0, 0.3} sounds
    // the first and third harmonics. As the multiples are whole numbers, wrapping the phase at a
    // full turn causes no jump in them.
    for (double amp : harmonics) sum += amp * std::sin(phase * k++);
    return sum;
  }

 private:
  // Hands back the phase from before the step, so a new oscillator begins at sin(0) = 0. Call it
  // once per sample, as each call moves time on.
  double Advance(double hz) {
    const double phase = phase_;
    phase_ = std::fmod(phase_ + kTwoPi * hz / kRate, kTwoPi);
    return phase;
  }
  double phase_ = 0.0;
};

// Starts at 1 and falls to about 37% after each tau seconds. A negative t would give more than 1,
// so callers shift t only once their start has passed.
double Decay(double t, double tau) {
  return std::exp(-t / tau);
}
// A straight ramp from 0 to 1 over the given time, then 1.
double Attack(double t, double seconds) {
  return t >= seconds ? 1.0 : t / seconds;
}

// A plucked note: quick attack, exponential decay, silent outside [start, start + length).
double NoteEnvelope(double t, double start, double length, double tau) {
  const double local = t - start;
  if (local < 0.0 || local >= length) return 0.0;
  // Fades the last 10 ms so a note cut off mid-decay does not click: 5 ms before its end the
  // factor is 0.5.
  const double release = std::min(1.0, (length - local) / 0.01);
  return Attack(local, 0.004) * Decay(local, tau) * release;
}

// Scales to `peak` of full scale and converts. One-shots get short fades so no click starts or
// ends them; loops keep their edges so the seam stays continuous.
SoundBuffer Finish(Signal signal, double peak, bool loopable = false) {
  if (!loopable) {
    // Fades are limited to the signal's size, so very short or empty signals are never indexed out
    // of range.
    const std::size_t fade_in = std::min(signal.size(), FramesFor(0.001));
    const std::size_t fade_out = std::min(signal.size(), FramesFor(0.004));
    for (std::size_t i = 0; i < fade_in; ++i)
      signal[i] *= static_cast<double>(i) / static_cast<double>(fade_in);
    for (std::size_t i = 0; i < fade_out; ++i) {
      // Runs backwards from the end: i = 0 silences the very last sample.
      signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade_out);
    }
  }
  double max_abs = 0.0;
  for (double s : signal) max_abs = std::max(max_abs, std::abs(s));
  // Normalizing after the fades makes the loudest remaining sample land on peak, so recipe
  // amplitudes matter only relative to each other. Silence gets scale 0 instead of a division by
  // zero.
  const double scale = max_abs > 0.0 ? peak * 32767.0 / max_abs : 0.0;
  SoundBuffer buffer;
  buffer.sample_rate = SoundSynth::kSampleRate;
  buffer.channels = 1;
  buffer.samples.reserve(signal.size());
  for (double s : signal) {
    // Keeps the rounded value within int16_t, since converting an out-of-range double would be
    // undefined.
    const double scaled = std::clamp(std::round(s * scale), -32767.0, 32767.0);
    buffer.samples.push_back(static_cast<std::int16_t>(scaled));
  }
  return buffer;
}

// A melody of plucked notes: {frequency, start, length}.
struct Note {
  double hz;
  double start;
  double length;
};

void AddMelody(Signal& out, std::initializer_list<Note> notes, double tau) {
  for (const Note& note : notes) {
    // A fresh oscillator per note starts each one at phase 0, whatever was played before it.
    Oscillator osc;
    const std::size_t first = FramesFor(note.start);
    // A note running past the signal is cut at its end, so Render's length must cover the melody.
    const std::size_t last = std::min(out.size(), FramesFor(note.start + note.length));
    for (std::size_t i = first; i < last; ++i) {
      const double t = TimeAt(i);
      // Adding rather than assigning lets notes overlap, which is how chords are made.
      out[i] += NoteEnvelope(t, note.start, note.length, tau) *
                osc.Bright(note.hz, {1.0, 0.35, 0.18, 0.08});
    }
  }
}

// `seconds` of signal made by `fill`, finished to `peak`; only the length when no samples are
// wanted. Recipes take their noise seeds before calling this, so both outputs stay in step.
template <class Fill>
SoundBuffer Render(SoundSynth::Output output, double seconds, double peak, Fill&& fill,
                   bool loopable = false) {
  // Both paths take their length from FramesFor(seconds), so a timed voice lasts as long as the
  // real sound would.
  if (output == SoundSynth::Output::kLengthsOnly) {
    SoundBuffer buffer;
    buffer.sample_rate = SoundSynth::kSampleRate;
    buffer.unsynthesized_frames = FramesFor(seconds);
    return buffer;
  }
  Signal out(FramesFor(seconds), 0.0);
  // The fill runs before Render returns, which is what lets recipes capture their locals by
  // reference.
  fill(out);
  return Finish(std::move(out), peak, loopable);
}

}  // namespace

SoundSynth::SoundSynth(std::uint32_t seed, Output output) : state_(seed), output_(output) {}

SoundSynth::Output SoundSynth::OutputFor(const AudioBackend& backend) {
  return backend.NeedsSamples() ? Output::kSamples : Output::kLengthsOnly;
}

// Advances state_ by a fixed odd step and scrambles a copy, so neighbouring states give unlike
// seeds. Adding or reordering calls changes the noise of every later noisy sound from the same
// object.
std::uint32_t SoundSynth::NextNoiseSeed() {
  // splitmix-style step: each sound gets an independent, reproducible noise stream.
  state_ += 0x9e3779b9u;
  std::uint32_t z = state_;
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}

SoundBuffer SoundSynth::ButtonClick() {
  Noise noise(NextNoiseSeed());
  return Render(output_, 0.03, 0.55, [&](Signal& out) {
    Oscillator tick;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // The noise dies out faster than the tone, leaving a sharp edge on a short tick.
      out[i] = 0.8 * tick.Sine(2400.0) * Decay(t, 0.004) + 0.4 * noise.Next() * Decay(t, 0.0015);
    }
  });
}

SoundBuffer SoundSynth::ButtonPress() {
  Noise noise(NextNoiseSeed());
  return Render(output_, 0.16, 0.7, [&](Signal& out) {
    Oscillator body;
    LowPass thud;
    constexpr double kRelease = 0.085;  // the button springs back up
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      const double press = Decay(t, 0.025);
      // A second, half-strength hit begins at 85 ms; before that the term must be 0, because Decay
      // grows for negative times.
      const double release = t >= kRelease ? 0.5 * Decay(t - kRelease, 0.015) : 0.0;
      const double click = thud.Process(noise.Next(), 2500.0);
      // The pitch follows the press envelope, sliding from 170 * 1.5 = 255 Hz down to 170 Hz.
      out[i] = (press + release) * (0.9 * body.Sine(170.0 * (1.0 + 0.5 * press)) + 0.6 * click);
    }
  });
}

SoundBuffer SoundSynth::Coin(float pitch) {
  const double p = SafePitch(pitch);
  return Render(output_, 0.4, 0.6, [&](Signal& out) {
    // Two quick rising notes (B5 then E6).
    constexpr double kStep = 0.07;
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // One oscillator plays both notes, so the phase carries over the step and the change of
      // pitch makes no break in the wave.
      const double hz = (t < kStep ? 987.77 : 1318.51) * p;
      // The first note holds at 0.8; the second enters at full level and rings out from its own
      // start.
      const double env = t < kStep ? 0.8 : Decay(t - kStep, 0.11);
      out[i] = Attack(t, 0.002) * env * osc.Bright(hz, {1.0, 0.0, 0.3, 0.0, 0.12});
    }
  });
}

SoundBuffer SoundSynth::Pop(float pitch) {
  const double p = SafePitch(pitch);
  return Render(output_, 0.1, 0.7, [&](Signal& out) {
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Sweeps from 950 Hz towards 250 Hz at pitch 1, most of it within the first few hundredths
      // of a second.
      const double hz = p * (250.0 + 700.0 * Decay(t, 0.015));
      out[i] = Attack(t, 0.002) * Decay(t, 0.025) * osc.Sine(hz);
    }
  });
}

SoundBuffer SoundSynth::EngineLoop() {
  // 0.5 s holds whole cycles of every periodic part (40 Hz firing, its harmonics, 8 Hz wobble),
  // so the loop seam is as smooth as any other sample step.
  constexpr double kLength = 0.5;
  constexpr double kFiring = 40.0;
  constexpr double kWobble = 8.0;
  Noise noise(NextNoiseSeed());
  return Render(
      output_, kLength, 0.5,
      [&](Signal& out) {
        LowPass rumble;
        for (std::size_t i = 0; i < out.size(); ++i) {
          const double t = TimeAt(i);
          double tone = 0.0;
          // Harmonics weighted 1/k approximate a sawtooth. Over 0.5 s the 40 Hz base makes 20
          // cycles and the 8 Hz wobble 4, so changing a rate or kLength must keep these counts
          // whole.
          for (int k = 1; k <= 8; ++k) tone += std::sin(kTwoPi * kFiring * k * t) / k;
          const double wobble = 1.0 + 0.2 * std::sin(kTwoPi * kWobble * t);
          out[i] = wobble * tone + 0.6 * rumble.Process(noise.Next(), 300.0);
        }
      },
      /*loopable=*/true);
}

SoundBuffer SoundSynth::Brake() {
  constexpr double kLength = 0.6;
  Noise noise(NextNoiseSeed());
  return Render(output_, kLength, 0.6, [&](Signal& out) {
    BandPass scrape;
    Oscillator squeal;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Full level until 0.35 s, then a straight fade over the last 0.25 s: at 0.475 s the factor
      // is 0.5.
      const double env = Attack(t, 0.02) * std::min(1.0, (kLength - t) / 0.25);
      // A 7 Hz wobble of 35 Hz either way on a tone that drifts down by 120 Hz per second, 72 Hz
      // over the whole sound.
      const double hz = 1150.0 + 35.0 * std::sin(kTwoPi * 7.0 * t) - 120.0 * t;
      out[i] = env * (0.5 * squeal.Bright(hz, {1.0, 0.25}) +
                      0.8 * scrape.Process(noise.Next(), 1800.0, 0.6));
    }
  });
}

SoundBuffer SoundSynth::Explosion() {
  Noise noise(NextNoiseSeed());
  return Render(output_, 1.3, 0.9, [&](Signal& out) {
    LowPass crackle;
    LowPass body;
    Oscillator boom;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // The filter closes as the blast dies away: bright crack first, dull rumble after.
      const double cutoff = 180.0 + 3200.0 * Decay(t, 0.12);
      // Drawn once per sample and fed to both filters, so the crackle and the low body come from
      // the same noise.
      const double n = noise.Next();
      const double blast = crackle.Process(n, cutoff) * Decay(t, 0.35);
      // A 120 Hz low-pass lets little of the noise through, so the result is raised fourfold to be
      // heard beside the blast.
      const double low = body.Process(n, 120.0) * 4.0 * Decay(t, 0.5);
      // The sub tone drops from 80 Hz towards 35 Hz.
      const double sub = boom.Sine(35.0 + 45.0 * Decay(t, 0.2)) * Decay(t, 0.3);
      out[i] = Attack(t, 0.003) * (blast + low + 0.7 * sub);
    }
  });
}

SoundBuffer SoundSynth::Cannon() {
  Noise noise(NextNoiseSeed());
  return Render(output_, 0.55, 0.85, [&](Signal& out) {
    LowPass puff;
    Oscillator thump;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Falls from 155 Hz towards 45 Hz, which turns a plain sine into a thump.
      const double hz = 45.0 + 110.0 * Decay(t, 0.05);
      out[i] = Attack(t, 0.002) * (thump.Sine(hz) * Decay(t, 0.12) +
                                   0.8 * puff.Process(noise.Next(), 900.0) * Decay(t, 0.04) * 3.0);
    }
  });
}

SoundBuffer SoundSynth::WinJingle() {
  // C major arpeggio up to a held top C.
  return Render(output_, 1.0, 0.7, [](Signal& out) {
    // Each of the first three notes lasts 0.14 s but the next comes after 0.12 s, so they overlap
    // by 20 ms. The last ends at 0.96 s, inside the 1.0 s signal.
    AddMelody(
        out,
        {{523.25, 0.00, 0.14}, {659.25, 0.12, 0.14}, {783.99, 0.24, 0.14}, {1046.50, 0.36, 0.60}},
        0.25);
  });
}

SoundBuffer SoundSynth::RaceFanfare() {
  // Pick-up notes, then a chord on the tonic.
  return Render(output_, 1.45, 0.7, [](Signal& out) {
    // The three notes starting at 0.70 sum into the chord and end at 1.40 s, within the 1.45 s
    // rendered.
    AddMelody(out,
              {{392.00, 0.00, 0.12},
               {523.25, 0.12, 0.12},
               {659.25, 0.24, 0.12},
               {783.99, 0.36, 0.22},
               {659.25, 0.60, 0.10},
               {783.99, 0.70, 0.70},
               {523.25, 0.70, 0.70},
               {1046.50, 0.70, 0.70}},
              0.35);
  });
}

SoundBuffer SoundSynth::Lose() {
  // Three falling notes and a last one that sags and wobbles.
  return Render(output_, 1.3, 0.65, [](Signal& out) {
    AddMelody(out, {{392.00, 0.00, 0.22}, {369.99, 0.24, 0.22}, {349.23, 0.48, 0.22}}, 0.5);
    Oscillator last;
    constexpr double kStart = 0.72;
    for (std::size_t i = FramesFor(kStart); i < out.size(); ++i) {
      const double local = TimeAt(i) - kStart;
      const double hz =
          329.63 * (1.0 - 0.06 * local) * (1.0 + 0.02 * std::sin(kTwoPi * 6.0 * local));
      // The envelope's length, 1.3 - 0.72 = 0.58 s, brings the note to silence at the end of the
      // signal; the 1.3 here must match the length given to Render.
      out[i] += NoteEnvelope(local, 0.0, 1.3 - kStart, 0.6) * last.Bright(hz, {1.0, 0.35, 0.18});
    }
  });
}

SoundBuffer SoundSynth::Whoosh(float pitch) {
  const double p = SafePitch(pitch);
  constexpr double kLength = 0.45;
  Noise noise(NextNoiseSeed());
  return Render(output_, kLength, 0.6, [&](Signal& out) {
    BandPass air;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Half a sine over the sound: 0 at both ends and 1 at the middle. It drives loudness and
      // filter centre together, so at pitch 1 the air rises from 300 to 2500 Hz and falls back.
      const double swell = std::sin(std::numbers::pi * t / kLength);
      const double center = p * (300.0 + 2200.0 * swell);
      out[i] = swell * swell * air.Process(noise.Next(), center, 0.5);
    }
  });
}

SoundBuffer SoundSynth::LaserHum() {
  return Render(output_, 0.8, 0.5, [](Signal& out) {
    Oscillator buzz;
    Oscillator beam;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Swings the beam's level between 0.5 and 1.0, 13 times a second; the buzz stays steady.
      const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 13.0 * t);
      out[i] =
          Attack(t, 0.03) * (0.5 * buzz.Bright(120.0, {1.0, 0.5, 0.33, 0.25, 0.2}) +
                             0.5 * tremolo * beam.Sine(1800.0 + 40.0 * std::sin(kTwoPi * 3.0 * t)));
    }
  });
}

SoundBuffer SoundSynth::Saw() {
  Noise noise(NextNoiseSeed());
  return Render(output_, 0.8, 0.55, [&](Signal& out) {
    BandPass grind;
    Oscillator whine;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // Teeth biting at 60 Hz give the whine its rasp.
      const double teeth = 0.6 + 0.4 * std::abs(std::sin(kTwoPi * 30.0 * t));
      // The teeth factor moves between 0.6 and 1.0 and scales whine and grind alike, so both pulse
      // together.
      out[i] = Attack(t, 0.02) * teeth *
               (0.6 * whine.Bright(880.0 + 30.0 * std::sin(kTwoPi * 2.0 * t), {1.0, 0.4, 0.2}) +
                0.7 * grind.Process(noise.Next(), 2600.0, 0.4));
    }
  });
}

SoundBuffer SoundSynth::Spring(float pitch) {
  const double p = SafePitch(pitch);
  return Render(output_, 0.45, 0.65, [&](Signal& out) {
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeAt(i);
      // The pitch swings 14 times a second by up to 30%, and the swing fades so the tone settles
      // on 220 Hz times the pitch.
      const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * 14.0 * t) * Decay(t, 0.15);
      out[i] = Attack(t, 0.003) * Decay(t, 0.14) * osc.Bright(p * 220.0 * wobble, {1.0, 0.3});
    }
  });
}

}  // namespace engine
