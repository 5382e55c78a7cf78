/*
 * Tests how SkeletonAnimation plays named animations: timing, completion events, looping, changes
 * of kind and refused requests. Make subscribes the fixture to onComplete, so finished names from
 * all skeletons of a test gather in completed_, in order. Time moves either through Frames, which
 * also draws, or through Advance, which steps one skeleton by an exact amount.
 */
#include "engine/render/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  SkeletonAnimationTest() {
    auto backend = std::make_unique<NullRenderBackend>();
    null_ = backend.get();
    engine_.AddService(std::make_unique<RenderSystem>(std::move(backend)));
  }
  SkeletonAnimation* Make(SkeletonKind kind) {
    auto* s = engine_.CreateObject("skeleton")->AddComponent<SkeletonAnimation>();
    s->SetKind(kind);
    // Subscribed here, so it runs alongside any handler a test adds later.
    s->onComplete.Subscribe([this](const std::string& name) { completed_.push_back(name); });
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(1.0 / 60);
      engine_.Frame(1.0 / 60);
    }
  }
  ManualClock clock_;
  Engine engine_{clock_};
  NullRenderBackend* null_ = nullptr;
  std::vector<std::string> completed_;
};

TEST_F(SkeletonAnimationTest, ExplosionPlaysOnceCompletesAndDisappears) {
  SkeletonAnimation* s = Make(SkeletonKind::Explosion);
  ASSERT_TRUE(s->SetAnimation(0, "exp", false));
  EXPECT_EQ(s->AnimationName(), "exp");
  // 20 frames are 0.33 s, about halfway through; the 40 after them bring the total to 1 s.
  Frames(20);
  EXPECT_TRUE(completed_.empty());
  EXPECT_GT(null_->draws().size(), 1u);  // the burst is visible mid-way
  Frames(40);                            // 0.7 s animation, a full second played
  EXPECT_EQ(completed_, (std::vector<std::string>{"exp"}));
  EXPECT_TRUE(s->Pose().complete);
  // The pose stops at the end: 1 s over 0.7 s would be 1.43 if it were not held at 1.
  EXPECT_FLOAT_EQ(s->Pose().normalized, 1.f);
  EXPECT_EQ(null_->draws().size(), 1u);  // only the background: the burst is over
}

TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesEveryLoopAndCanBeReplaced) {
  SkeletonAnimation* s = Make(SkeletonKind::Flag);
  ASSERT_TRUE(s->SetAnimation(0, "xoay", true));
  for (int i = 0; i < 25; ++i) s->Advance(0.1f);  // 2.5 loops of 1 s
  // One event for each full loop, at 1 s and 2 s. The remaining half loop gives the 0.5 below, and
  // a looping pose does not count as complete.
  EXPECT_EQ(completed_.size(), 2u);
  EXPECT_FALSE(s->Pose().complete);
  EXPECT_NEAR(s->Pose().normalized, 0.5f, 1e-3f);

  // A handler that switches animation on completion (the usual die -> idle chaining).
  SkeletonAnimation* f = Make(SkeletonKind::StickFigure);
  // This runs while Advance is still at work, so Advance must not write its old time back
  // afterwards. The checks below expect "idle" to begin at 0.
  f->onComplete.Subscribe([f](const std::string& name) {
    if (name == "die") f->SetAnimation(0, "idle", true);
  });
  ASSERT_TRUE(f->SetAnimation(0, "die", false));
  f->Advance(1.f);
  EXPECT_EQ(f->AnimationName(), "idle");
  EXPECT_FALSE(f->Pose().complete);
  EXPECT_FLOAT_EQ(f->Pose().time, 0.f);
}

TEST_F(SkeletonAnimationTest, AnimationRunsForItsLengthInTheCurrentKind) {
  // "idle" lasts 1 s on a flag and 1.2 s on a stick figure.
  SkeletonAnimation* s = Make(SkeletonKind::Flag);
  ASSERT_TRUE(s->SetAnimation(0, "idle", false));
  // A change of kind keeps the animation and its time but takes the new kind's length, so 1.1 s is
  // still short of the end at 1.2 s.
  s->SetKind(SkeletonKind::StickFigure);
  s->Advance(1.1f);
  EXPECT_TRUE(completed_.empty());
  EXPECT_NEAR(s->Pose().normalized, 1.1f / 1.2f, 1e-5f);
  s->SetKind(SkeletonKind::Flag);
  // Back on the flag the time reaches 1.11 s, past that kind's 1 s, so even this small step
  // completes it.
  s->Advance(0.01f);
  EXPECT_EQ(completed_, (std::vector<std::string>{"idle"}));
}

TEST_F(SkeletonAnimationTest, RefusesUnknownAnimationsAndOtherTracks) {
  LogCapture log;
  SkeletonAnimation* s = Make(SkeletonKind::StickFigure);
  ASSERT_TRUE(s->SetAnimation(0, "idle", true));
  EXPECT_FALSE(s->SetAnimation(0, "xoay", true));
  // "die" is valid for a stick figure, so it is the track number that is refused. Both refusals
  // leave the running "idle" alone.
  EXPECT_FALSE(s->SetAnimation(1, "die", false));
  EXPECT_EQ(s->AnimationName(), "idle");
  EXPECT_TRUE(log.Contains("Skeleton animation not found: xoay"));
  Frames(1);
  EXPECT_EQ(null_->draws().size(), 2u);  // the figure is drawn in one call
}

}  // namespace
}  // namespace engine
