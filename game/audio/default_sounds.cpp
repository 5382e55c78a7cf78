/*
 * Synthesizes the common sound groups and adds them to an audio manager. One seeded synthesizer
 * makes the clips, and each set is wrapped with a name, a volume and a loop flag. Callers can take
 * a fresh list or the cached one; registration uses the cache and picks full samples or bare
 * lengths from the manager's backend.
 */
#include "game/audio/default_sounds.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/sound_cache.h"
#include "engine/audio/sound_synth.h"

namespace inkway {
namespace {

using engine::SoundBuffer;
using engine::SoundGroup;
using engine::SoundSynth;

// Kept by hand in step with the groups made in MakeDefaultSoundGroups: a name added here needs a
// group there, and the array size must change too.
constexpr std::array<std::string_view, 15> kNames = {
    "ButtonClick", "Coin",   "Pop",      "EngineRun",    "Brake",
    "Explosion",   "Cannon", "WinSound", "RaceComplete", "LoseSound",
    "Whoosh",      "Lazer",  "Saw",      "PushBar",      "PressButton"};

SoundGroup Group(std::string_view name, std::vector<SoundBuffer> clips, float volume,
                 bool loop = false) {
  SoundGroup group;
  group.name = std::string(name);
  group.clips = std::move(clips);
  group.volume = volume;
  group.loop = loop;
  return group;
}

}  // namespace

std::vector<SoundGroup> MakeDefaultSoundGroups(std::uint32_t seed, SoundSynth::Output output) {
  SoundSynth synth(seed, output);
  // Frequent sounds get a few pitch variants so repeats don't sound mechanical.
  std::vector<SoundGroup> groups;
  groups.push_back(Group("ButtonClick", {synth.ButtonClick()}, 0.8f));
  groups.push_back(Group("Coin", {synth.Coin(1.0f), synth.Coin(1.06f)}, 0.7f));
  groups.push_back(Group("Pop", {synth.Pop(0.9f), synth.Pop(1.0f), synth.Pop(1.15f)}, 0.8f));
  groups.push_back(Group("EngineRun", {synth.EngineLoop()}, 0.4f, /*loop=*/true));
  groups.push_back(Group("Brake", {synth.Brake()}, 0.6f));
  // These calls take no pitch, so the two clips can differ only through state the synthesizer
  // carries between calls.
  groups.push_back(Group("Explosion", {synth.Explosion(), synth.Explosion()}, 1.0f));
  groups.push_back(Group("Cannon", {synth.Cannon()}, 0.9f));
  groups.push_back(Group("WinSound", {synth.WinJingle()}, 0.8f));
  groups.push_back(Group("RaceComplete", {synth.RaceFanfare()}, 0.8f));
  groups.push_back(Group("LoseSound", {synth.Lose()}, 0.8f));
  groups.push_back(Group("Whoosh", {synth.Whoosh(0.9f), synth.Whoosh(1.1f)}, 0.6f));
  groups.push_back(Group("Lazer", {synth.LaserHum()}, 0.5f));
  groups.push_back(Group("Saw", {synth.Saw()}, 0.5f));
  groups.push_back(Group("PushBar", {synth.Spring(1.0f), synth.Spring(1.12f)}, 0.7f));
  groups.push_back(Group("PressButton", {synth.ButtonPress()}, 0.8f));
  return groups;
}

std::span<const std::string_view> DefaultSoundNames() {
  // The array has static storage, so the returned view stays valid.
  return kNames;
}

const std::vector<SoundGroup>& DefaultSoundGroups(std::uint32_t seed, SoundSynth::Output output) {
  const bool lengths = output == SoundSynth::Output::kLengthsOnly;
  // Seed and output are both part of the key, otherwise a lengths-only list could be returned to a
  // caller wanting samples. Seed 1 gives "engine defaults/1" or "engine defaults/1/lengths".
  return engine::CachedSoundGroups(
      "engine defaults/" + std::to_string(seed) + (lengths ? "/lengths" : ""),
      [seed, output] { return MakeDefaultSoundGroups(seed, output); });
}

bool RegisterDefaultSounds(engine::AudioManager& manager, std::uint32_t seed) {
  bool all_added = true;
  const SoundSynth::Output output = SoundSynth::OutputFor(manager.Backend());
  for (const SoundGroup& group : DefaultSoundGroups(seed, output)) {
    // AddGroup stands first so that it still runs after a failure; with the operands swapped, one
    // failure would skip the remaining groups.
    all_added = manager.AddGroup(group) && all_added;
  }
  return all_added;
}

}  // namespace inkway
