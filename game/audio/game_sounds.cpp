/*
 * Adds the common sound groups and the game's own to an audio manager, either at once or through a
 * background job. Both ways build the same groups in the same order, but the direct one reads them
 * from process caches while the background one makes fresh lists.
 */
#include "game/audio/game_sounds.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/sound_cache.h"
#include "engine/audio/sound_synth.h"
#include "game/audio/default_sounds.h"

namespace inkway {
namespace {

engine::SoundGroup Group(std::string name, std::vector<engine::SoundBuffer> clips, float volume,
                         bool loop = false) {
  engine::SoundGroup group;
  group.name = std::move(name);
  group.clips = std::move(clips);
  group.volume = volume;
  group.loop = loop;
  return group;
}

std::vector<engine::SoundGroup> SynthesizeGameGroups(engine::SoundSynth::Output output) {
  // A different seed from the common set so shared sound kinds don't sound identical.
  engine::SoundSynth synth(7, output);
  std::vector<engine::SoundGroup> groups;
  groups.push_back(Group("Draw", {synth.Whoosh(1.4f)}, 0.35f, /*loop=*/true));
  groups.push_back(Group("CarRun", {synth.EngineLoop()}, 0.35f, /*loop=*/true));
  groups.push_back(Group("BeginRacer", {synth.Whoosh(0.8f)}, 0.6f));
  groups.push_back(Group("BalloonPop", {synth.Pop(1.2f), synth.Pop(1.35f)}, 0.8f));
  groups.push_back(Group("CarBrake", {synth.Brake()}, 0.6f));
  groups.push_back(Group("Explosive", {synth.Explosion()}, 1.0f));
  groups.push_back(Group("PersonDead", {synth.Lose()}, 0.7f));
  groups.push_back(Group("ButtonSwitch", {synth.ButtonClick()}, 0.8f));
  return groups;
}

const std::vector<engine::SoundGroup>& GameGroups(engine::SoundSynth::Output output) {
  const bool lengths = output == engine::SoundSynth::Output::kLengthsOnly;
  // The seed is fixed, so the key needs to tell apart only samples and lengths.
  return engine::CachedSoundGroups(lengths ? "game/lengths" : "game",
                                   [output] { return SynthesizeGameGroups(output); });
}

}  // namespace

void RegisterGameSoundsInBackground(engine::AudioManager& audio) {
  // Read before the job starts, so the job captures just this value and no reference to the
  // manager.
  const engine::SoundSynth::Output output = engine::SoundSynth::OutputFor(audio.Backend());
  // Made for this game alone and dropped once the backend holds them: a process cache would
  // keep a second copy of every sample for the whole run.
  audio.AddGroupsInBackground([output] {
    // Seed 1 matches the default of RegisterDefaultSounds; a different one here would make the two
    // ways of loading sound different.
    std::vector<engine::SoundGroup> groups = MakeDefaultSoundGroups(1, output);
    std::vector<engine::SoundGroup> own = SynthesizeGameGroups(output);
    // Moves the groups instead of copying their sample buffers.
    std::move(own.begin(), own.end(), std::back_inserter(groups));
    return groups;
  });
}

void RegisterGameSounds(engine::AudioManager& audio) {
  // The result is not checked, so the game's own groups are added even if a common one was
  // refused.
  RegisterDefaultSounds(audio);
  for (const engine::SoundGroup& group :
       GameGroups(engine::SoundSynth::OutputFor(audio.Backend()))) {
    audio.AddGroup(group);
  }
}

}  // namespace inkway
