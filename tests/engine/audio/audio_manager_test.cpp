/*
 * Drives an AudioManager over a NullAudioBackend, which records the calls it receives and moves
 * playback on when told to, so no sound device is needed. Tests add groups, play them by name and
 * then read the recorded Register, Play and Stop calls or the log. The fixture hands the backend
 * to the manager and keeps a plain pointer to it for these checks. Groups must be added before
 * they are played, since a play of an unknown name gives kNoVoice and a warning.
 */
#include "engine/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Kind = NullAudioBackend::CallKind;

// Makes a clip of the given length filled with one constant value. The content does not matter
// here; the length does, because it decides when a one-shot ends as the backend advances.
SoundBuffer Clip(double seconds) {
  SoundBuffer buffer;
  buffer.samples.assign(static_cast<std::size_t>(seconds * buffer.sample_rate), 1000);
  return buffer;
}

// Clip lengths grow by 0.1 s, so three clips last 0.1, 0.2 and 0.3 s. A count of 0 gives a group
// without clips, which the rejection test relies on.
SoundGroup MakeGroup(std::string name, int clips, bool loop = false,
                     ClipOrder order = ClipOrder::Random) {
  SoundGroup group;
  group.name = std::move(name);
  for (int i = 0; i < clips; ++i) group.clips.push_back(Clip(0.1 * (i + 1)));
  group.volume = 0.5f;
  group.loop = loop;
  group.order = order;
  return group;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, after which the local unique_ptr is null. A second
  // call replaces the manager along with its groups, so a test that wants its own picker must call
  // this before adding any.
  void Make(AudioManager::ClipPicker picker = {}) {
    auto backend = std::make_unique<NullAudioBackend>();
    backend_ = backend.get();
    manager_ = std::make_unique<AudioManager>(std::move(backend), std::move(picker));
  }
  void SetUp() override { Make(); }

  // Returns copies in the order the calls were recorded, so tests can compare sequences of one
  // kind without the other kinds in between.
  std::vector<NullAudioBackend::Call> CallsOf(Kind kind) const {
    std::vector<NullAudioBackend::Call> out;
    for (const auto& call : backend_->Calls()) {
      if (call.kind == kind) out.push_back(call);
    }
    return out;
  }

  // Owned by manager_ and valid only as long as that manager keeps its backend.
  NullAudioBackend* backend_ = nullptr;
  std::unique_ptr<AudioManager> manager_;
};

TEST_F(AudioManagerTest, PlayPassesGroupVolumeAndLoopToTheBackend) {
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("Coin", 1)));
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("EngineRun", 1, /*loop=*/true)));

  const VoiceId coin = manager_->Play("Coin");
  const VoiceId engine_run = manager_->Play("EngineRun");

  const auto plays = CallsOf(Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].name, "Coin");
  EXPECT_EQ(plays[0].voice, coin);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[1].name, "EngineRun");
  EXPECT_EQ(plays[1].voice, engine_run);
  EXPECT_TRUE(plays[1].loop);
  EXPECT_TRUE(manager_->IsPlaying("Coin"));

  // A one-shot ends with its clip; a loop keeps going until stopped.
  backend_->Advance(0.2);
  EXPECT_FALSE(manager_->IsPlaying("Coin"));
  EXPECT_TRUE(manager_->IsPlaying("EngineRun"));
}

TEST_F(AudioManagerTest, StopEndsEveryInstanceOfThatGroupOnly) {
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("Explosion", 2)));
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("EngineRun", 1, /*loop=*/true)));
  // A braced list is evaluated from left to right, so the ids stand in play order. The comparison
  // below also expects the stops in that order, oldest first.
  const std::vector<VoiceId> blasts = {manager_->Play("Explosion"), manager_->Play("Explosion"),
                                       manager_->Play("Explosion")};
  manager_->Play("EngineRun");

  manager_->Stop("Explosion");

  std::vector<VoiceId> stopped;
  for (const auto& call : CallsOf(Kind::Stop)) stopped.push_back(call.voice);
  EXPECT_EQ(stopped, blasts);
  EXPECT_FALSE(manager_->IsPlaying("Explosion"));
  EXPECT_TRUE(manager_->IsPlaying("EngineRun"));
  EXPECT_EQ(backend_->PlayingCount(), 1);

  manager_->Stop("Explosion");  // nothing left to stop
  manager_->Stop("NeverAdded");
  // Still the three stops from the first call: neither an idle group nor an unknown name reaches
  // the backend.
  EXPECT_EQ(CallsOf(Kind::Stop).size(), 3u);
}

TEST_F(AudioManagerTest, PlayingBeyondTheInstanceCapStopsTheOldest) {
  SoundGroup group = MakeGroup("Pop", 1, /*loop=*/true);
  // With a cap of 2 the third play has to end the first voice. The group loops, so no voice can
  // end by itself and blur the count.
  group.max_instances = 2;
  ASSERT_TRUE(manager_->AddGroup(group));
  const VoiceId first = manager_->Play("Pop");
  manager_->Play("Pop");
  manager_->Play("Pop");

  const auto stops = CallsOf(Kind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].voice, first);
  EXPECT_EQ(backend_->PlayingCount(), 2);
}

TEST_F(AudioManagerTest, MasterVolumeIsClampedAndReachesTheBackend) {
  LogCapture log;
  manager_->SetMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(manager_->MasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(backend_->MasterVolume(), 0.0f);

  manager_->SetMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(backend_->MasterVolume(), 1.0f);
  manager_->SetMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(manager_->MasterVolume(), 1.0f);
  manager_->SetMasterVolume(-2.0f);
  EXPECT_FLOAT_EQ(manager_->MasterVolume(), 0.0f);

  // Garbage keeps the last good value.
  manager_->SetMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(manager_->MasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(backend_->MasterVolume(), 0.0f);
  // The single warning belongs to the NaN. Clamping 3 to 1 and -2 to 0 logs none.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(AudioManagerTest, UnknownGroupWarnsOncePerName) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager_->Play("Lazerr"), kNoVoice);
  manager_->Play("Sawww");
  manager_->Play("Sawww");

  EXPECT_EQ(log.Count("Lazerr"), 1);
  EXPECT_EQ(log.Count("Sawww"), 1);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
  EXPECT_TRUE(CallsOf(Kind::Play).empty());
  EXPECT_FALSE(manager_->IsPlaying("Lazerr"));
}

// Groups made on a worker: a play before they are ready is silent, not an unknown name; once
// made they play, and only then is a name still missing warned about.
TEST_F(AudioManagerTest, GroupsMadeInTheBackgroundJoinWhenReady) {
  LogCapture log;
  // The worker waits on this promise, so the first Play certainly comes before the group exists.
  // Without it the worker might finish early and the play would succeed.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  manager_->AddGroupsInBackground([released] {
    released.wait();
    return std::vector<SoundGroup>{MakeGroup("Coin", 1)};
  });
  EXPECT_EQ(manager_->Play("Coin"), kNoVoice);
  // Releasing the worker has to come before FinishBackgroundGroups, as the group cannot be
  // delivered while its maker is still waiting.
  release.set_value();
  manager_->FinishBackgroundGroups();
  EXPECT_NE(manager_->Play("Coin"), kNoVoice);
  EXPECT_EQ(manager_->Play("Lazerr"), kNoVoice);
  // One warning in all, and it names Lazerr, so the early play of Coin logged none.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Lazerr"));
}

TEST_F(AudioManagerTest, ClipChoiceFollowsTheGroupOrder) {
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("Whoosh", 3, false, ClipOrder::RoundRobin)));
  std::vector<SoundId> ids;
  // AddGroup registers each clip with the backend in clip order, so ids[i] is the sound of clip i.
  // The ids are copied out before ClearCalls drops the record.
  for (const auto& call : CallsOf(Kind::Register)) ids.push_back(call.sound);
  ASSERT_EQ(ids.size(), 3u);
  backend_->ClearCalls();

  for (int i = 0; i < 4; ++i) manager_->Play("Whoosh");
  std::vector<SoundId> played;
  for (const auto& call : CallsOf(Kind::Play)) played.push_back(call.sound);
  // Three clips and four plays: the fourth wraps round to the first clip.
  EXPECT_EQ(played, (std::vector<SoundId>{ids[0], ids[1], ids[2], ids[0]}));
}

TEST_F(AudioManagerTest, RandomOrderUsesTheInjectedPicker) {
  std::vector<std::size_t> picks = {2, 0, 99};  // out of range is clamped, never out of bounds
  std::size_t next = 0;
  // The picker is given the clip count and returns an index. It holds picks and next by reference,
  // so both must outlive the plays below.
  Make([&](std::size_t count) {
    EXPECT_EQ(count, 3u);
    return picks[next++];
  });
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("Pop", 3)));
  std::vector<SoundId> ids;
  for (const auto& call : CallsOf(Kind::Register)) ids.push_back(call.sound);

  for (int i = 0; i < 3; ++i) manager_->Play("Pop");
  std::vector<SoundId> played;
  for (const auto& call : CallsOf(Kind::Play)) played.push_back(call.sound);
  // Picks 2 and 0 are used as they are; 99 is clamped to the last index, 2.
  EXPECT_EQ(played, (std::vector<SoundId>{ids[2], ids[0], ids[2]}));
}

TEST_F(AudioManagerTest, RejectsGroupsWithoutNameOrClips) {
  LogCapture log;
  EXPECT_FALSE(manager_->AddGroup(MakeGroup("", 1)));
  EXPECT_FALSE(manager_->AddGroup(MakeGroup("Empty", 0)));
  EXPECT_FALSE(manager_->HasGroup("Empty"));
  // One error for each refused group: the one without a name and the one without clips.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(AudioManagerTest, ReplacingAGroupStopsItsOldInstances) {
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("EngineRun", 1, /*loop=*/true)));
  manager_->Play("EngineRun");
  ASSERT_TRUE(manager_->AddGroup(MakeGroup("EngineRun", 2, /*loop=*/true)));
  // The old loop would otherwise go on with no end of its own. Zero playing voices also shows that
  // replacing a group does not start the new one.
  EXPECT_EQ(backend_->PlayingCount(), 0);
  EXPECT_FALSE(manager_->IsPlaying("EngineRun"));
}

TEST(AudioManagerNoBackendTest, MissingBackendFallsBackToSilence) {
  LogCapture log;
  AudioManager manager(nullptr);
  SoundGroup group = MakeGroup("Coin", 1);
  EXPECT_TRUE(manager.AddGroup(group));
  // The manager still hands out a real voice id, so callers need no special case for a missing
  // backend. The one error is logged for the whole test, not for each call.
  EXPECT_NE(manager.Play("Coin"), kNoVoice);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
