/*
 * Tests TweenManager as a service of an Engine, stepped frame by frame on a manual clock. A test
 * starts tweens through the manager, calls Run to play a number of frames, then compares the
 * driven value, the count of OnComplete calls and often the number of active tweens. Two
 * parameterised suites cross six eases with nine kinds of tween and try four ways of naming a kill
 * target. Completion callbacks run inside a frame, or inside Kill when it is asked to complete, so
 * they can meet the manager in the middle of its work.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "tests/support/test_names.h"

namespace engine {
namespace {

// Frames of 1/64 s: exact in binary, so "after 0.5 s" is exactly 32 frames.
constexpr double kFrame = 1.0 / 64.0;

// A component that can be faded and filled, like the UI images that will implement both.
class FadeFillProbe : public Component, public Fadeable, public Fillable {
 public:
  float alpha() const override { return alpha_; }
  void set_alpha(float alpha) override { alpha_ = alpha; }
  float fillAmount() const override { return fill_; }
  void set_fillAmount(float amount) override { fill_ = amount; }

 private:
  float alpha_ = 1.f;
  float fill_ = 0.f;
};

class TweenManagerTest : public ::testing::Test {
 protected:
  TweenManagerTest() : tweens(engine.AddService(std::make_unique<TweenManager>())) {}

  // Turns the time into whole frames, 0.5 s into 32 and 0.125 s into 8, and gives the clock and
  // the engine the same step each time. Rounding keeps a small error in the argument from costing
  // a frame.
  void Run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
      clock.Advance(kFrame);
      engine.Frame(kFrame);
    }
  }

  // The order matters: engine is built on clock, and tweens refers to the manager that engine
  // received, so each member needs the one above it. At teardown engine goes before the clock it
  // was given.
  ManualClock clock;
  Engine engine{clock};
  TweenManager& tweens;
};

// ---- Every kind with every ease -----------------------------------------------------------

enum class Kind { Move, LocalMoveX, LocalMoveY, Rotate, LocalRotate, Scale, Fade, Fill, Value };

// Indexed by the enum's value, so the names must stay in the order of Kind; Fade, for instance, is
// entry 6.
const char* KindName(Kind kind) {
  constexpr const char* kNames[] = {"Move",  "LocalMoveX", "LocalMoveY", "Rotate", "LocalRotate",
                                    "Scale", "Fade",       "Fill",       "Value"};
  return kNames[static_cast<int>(kind)];
}

// Starts a tween of the kind towards a fixed end and reads back the value it drives.
struct KindCase {
  // Held as functions so the test can read the starting value before the tween exists. Kinds that
  // drive several numbers are watched through one, such as x for Move and y for Scale.
  std::function<Tween&()> start;
  std::function<float()> read;
  float end;
};

// The lambdas outlive this call. They capture references that name the caller's objects, and
// copies of the probe and value pointers, so those objects must live as long as the returned case
// is used.
KindCase MakeCase(Kind kind, TweenManager& tweens, GameObject* object, FadeFillProbe* probe,
                  float* value) {
  Transform& t = object->transform();
  switch (kind) {
    case Kind::Move:
      return {[&tweens, &t]() -> Tween& {
                return tweens.Move(t, {40.f, 7.f, 0.f}, 0.5f);
              },
              [&t] { return t.position().x; }, 40.f};
    case Kind::LocalMoveX:
      return {[&tweens, &t]() -> Tween& { return tweens.LocalMoveX(t, -25.f, 0.5f); },
              [&t] { return t.localPosition().x; }, -25.f};
    case Kind::LocalMoveY:
      return {[&tweens, &t]() -> Tween& { return tweens.LocalMoveY(t, 300.f, 0.5f); },
              [&t] { return t.localPosition().y; }, 300.f};
    case Kind::Rotate:
      return {[&tweens, &t]() -> Tween& { return tweens.Rotate(t, 90.f, 0.5f); },
              [&t] { return t.eulerZ(); }, 90.f};
    case Kind::LocalRotate:
      return {[&tweens, &t]() -> Tween& { return tweens.LocalRotate(t, -45.f, 0.5f); },
              [&t] { return t.localEulerZ(); }, -45.f};
    case Kind::Scale:
      return {[&tweens, &t]() -> Tween& { return tweens.Scale(t, 1.3f, 0.5f); },
              [&t] { return t.localScale().y; }, 1.3f};
    case Kind::Fade:
      return {[&tweens, probe]() -> Tween& { return tweens.Fade(*probe, 0.f, 0.5f); },
              [probe] { return probe->alpha(); }, 0.f};
    case Kind::Fill:
      return {[&tweens, probe]() -> Tween& { return tweens.Fill(*probe, 0.7f, 0.5f); },
              [probe] { return probe->fillAmount(); }, 0.7f};
    case Kind::Value:
      return {[&tweens, value]() -> Tween& {
                return tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 12.f,
                                 0.5f);
              },
              [value] { return *value; }, 12.f};
  }
  return {};
}

// TweenManagerTest already brings in testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TweenEaseKindTest : public TweenManagerTest,
                          public ::testing::WithParamInterface<std::tuple<Ease, Kind>> {};

TEST_P(TweenEaseKindTest, EndsExactlyAndCompletesOnceAtTheEnd) {
  const auto [ease, kind] = GetParam();
  GameObject* object = engine.CreateObject("target");
  // Chosen so that no start equals its end: Move goes from x = 3 to 40, LocalMoveY from 5 to 300.
  object->transform().SetLocalPosition({3.f, 5.f, 0.f});
  auto* probe = object->AddComponent<FadeFillProbe>();
  float value = 2.f;
  KindCase c = MakeCase(kind, tweens, object, probe, &value);
  const float start = c.read();
  int completions = 0;
  c.start().SetEase(ease).OnComplete([&] { ++completions; });

  // Plays 31 of the 32 frames. With one frame left, the value must have moved without having
  // arrived, for eases that overshoot or blink as well.
  Run(0.5 - kFrame);
  EXPECT_EQ(completions, 0);
  EXPECT_NE(c.read(), c.end);
  EXPECT_NE(c.read(), start);
  // The last frame must land on the end exactly, not within a tolerance: a curve that came to
  // almost 1 would leave an alpha or a position slightly off.
  Run(kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(c.read(), c.end);
  Run(0.25);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(c.read(), c.end);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    All, TweenEaseKindTest,
    ::testing::Combine(::testing::Values(Ease::Linear, Ease::OutQuad, Ease::InCubic, Ease::OutBack,
                                         Ease::InOutBack, Ease::Flash),
                       ::testing::Values(Kind::Move, Kind::LocalMoveX, Kind::LocalMoveY,
                                         Kind::Rotate, Kind::LocalRotate, Kind::Scale, Kind::Fade,
                                         Kind::Fill, Kind::Value)),
    [](const auto& test) {
      return std::string(EaseName(std::get<0>(test.param))) + "_" +
             KindName(std::get<1>(test.param));
    });

// ---- Shapes and timing ----------------------------------------------------------------------

TEST_F(TweenManagerTest, OutBackOvershootsAndInCubicTrailsLinear) {
  Transform& back = engine.CreateObject("back")->transform();
  Transform& cubic = engine.CreateObject("cubic")->transform();
  Transform& linear = engine.CreateObject("linear")->transform();
  tweens.LocalMoveY(back, 100.f, 0.5f).SetEase(Ease::OutBack);
  tweens.LocalMoveY(cubic, 100.f, 0.5f).SetEase(Ease::InCubic);
  tweens.LocalMoveY(linear, 100.f, 0.5f).SetEase(Ease::Linear);
  float peak = 0.f;
  // The 32 frames cover the whole 0.5 s. After i = 15, sixteen have run and half the time is gone,
  // so linear gives 50 and cubic 100 * 0.5 * 0.5 * 0.5 = 12.5.
  for (int i = 0; i < 32; ++i) {
    Run(kFrame);
    peak = std::max(peak, back.localPosition().y);
    if (i == 15) {  // halfway
      EXPECT_FLOAT_EQ(linear.localPosition().y, 50.f);
      EXPECT_FLOAT_EQ(cubic.localPosition().y, 12.5f);
    }
  }
  EXPECT_GT(peak, 105.f);
  EXPECT_EQ(back.localPosition().y, 100.f);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
  Transform& t = engine.CreateObject("t")->transform();
  Tween& tween = tweens.LocalMoveX(t, 100.f, 0.5f);
  EXPECT_EQ(tween.ease(), Ease::OutQuad);
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence 75; linear would give 50.
  Run(0.25);
  EXPECT_FLOAT_EQ(t.localPosition().x, 75.f);
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  Transform& game = engine.CreateObject("game")->transform();
  Transform& real = engine.CreateObject("real")->transform();
  int game_done = 0;
  int real_done = 0;
  tweens.LocalMoveX(game, 100.f, 0.5f).OnComplete([&] { ++game_done; });
  // SetUpdate(true) puts this tween on real time, so it ignores the time scale.
  tweens.LocalMoveX(real, 100.f, 0.5f).SetUpdate(true).OnComplete([&] { ++real_done; });
  Run(0.125);
  const float frozen_at = game.localPosition().x;
  engine.time().set_time_scale(0.f);
  Run(2.0);
  EXPECT_EQ(game.localPosition().x, frozen_at);
  EXPECT_EQ(game_done, 0);
  EXPECT_EQ(real.localPosition().x, 100.f);
  EXPECT_EQ(real_done, 1);

  engine.time().set_time_scale(1.f);
  // 0.125 s were played before the freeze, so 0.375 s remain: nothing was lost or added while time
  // stood still.
  Run(0.375);
  EXPECT_EQ(game.localPosition().x, 100.f);
  EXPECT_EQ(game_done, 1);
}

TEST_F(TweenManagerTest, DelayWaitsAndStartValueIsReadWhenItStartsMoving) {
  Transform& t = engine.CreateObject("t")->transform();
  int done = 0;
  tweens.LocalMoveX(t, 300.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] {
    ++done;
  });
  Run(0.125);
  EXPECT_EQ(t.localPosition().x, 0.f);
  t.SetLocalPosition({100.f, 0.f, 0.f});  // something else moved it during the delay
  // 0.5 s have passed in all: 0.25 s of delay and half of the movement. Starting from 100, halfway
  // to 300 is 200; a start value read when the tween was created would give 150.
  Run(0.125 + 0.25);
  EXPECT_FLOAT_EQ(t.localPosition().x, 200.f);
  Run(0.25);
  EXPECT_EQ(t.localPosition().x, 300.f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, RestartLoopsResetAndCompleteAfterTheLastLoop) {
  Transform& t = engine.CreateObject("t")->transform();
  int done = 0;
  Tween& tween = tweens.LocalMoveX(t, 100.f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(3, LoopType::Restart)
                     .OnComplete([&] { ++done; });
  TweenHandle handle = tween.handle();
  Run(0.625);  // a quarter into the second loop
  EXPECT_FLOAT_EQ(t.localPosition().x, 25.f);
  EXPECT_EQ(tween.completedLoops(), 1);
  Run(0.75);  // a quarter into the third loop
  // 1.375 s in all: two full loops, then 0.375 s of 0.5 s, which is 75 of 100.
  EXPECT_FLOAT_EQ(t.localPosition().x, 75.f);
  EXPECT_EQ(done, 0);
  Run(0.125);
  EXPECT_EQ(t.localPosition().x, 100.f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(handle.active());
  Run(1.0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, YoyoPlaysBackwardsAndAnEvenCountEndsAtTheStart) {
  Transform& t = engine.CreateObject("t")->transform();
  t.SetLocalPosition({10.f, 0.f, 0.f});
  int done = 0;
  tweens.LocalMoveX(t, 110.f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++done; });
  // The way back has run for 0.125 s of 0.5 s, a quarter: 110 - 25 = 85.
  Run(0.625);
  EXPECT_FLOAT_EQ(t.localPosition().x, 85.f);
  // One second ends the second loop, so the last value is the start, 10, and not the target passed
  // to LocalMoveX.
  Run(0.375);
  EXPECT_EQ(t.localPosition().x, 10.f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, EndlessLoopsNeverCompleteUntilKilled) {
  Transform& t = engine.CreateObject("spinner")->transform();
  int done = 0;
  TweenHandle spin = tweens.LocalRotate(t, -360.f, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1)
                         .OnComplete([&] { ++done; })
                         .handle();
  // 10.125 s is 20 full loops and a quarter of the next, so the angle is a quarter of -360. Taking
  // the shortest way would not turn at all, since -360 and 0 are the same direction.
  Run(10.125);
  EXPECT_TRUE(spin.active());
  EXPECT_FLOAT_EQ(t.localEulerZ(), -90.f);  // full turns go the long way round
  spin.Kill();
  Run(0.25);
  EXPECT_FALSE(spin.active());
  EXPECT_EQ(t.localEulerZ(), -90.f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
  spin.Kill();  // harmless once gone
  spin.Complete();
}

TEST_F(TweenManagerTest, MoveReachesAWorldPositionUnderATransformedParent) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetLocalPosition({100.f, 50.f, 0.f});
  parent->transform().SetLocalEulerZ(30.f);
  parent->transform().SetLocalScale({2.f, 2.f, 1.f});
  Transform& child = engine.CreateObject("child", parent)->transform();
  tweens.Move(child, {-20.f, 10.f, 0.f}, 0.25f).SetEase(Ease::Linear);
  // Both ends are given in world space. The parent already turns by 30 degrees, so a world angle
  // of 45 needs a local one of 15. Tolerances are used since the values pass through the parent's
  // rotation and scale.
  tweens.Rotate(child, 45.f, 0.25f);
  Run(0.25);
  EXPECT_NEAR(child.position().x, -20.f, 1e-3f);
  EXPECT_NEAR(child.position().y, 10.f, 1e-3f);
  EXPECT_NEAR(child.eulerZ(), 45.f, 1e-4f);
  EXPECT_NEAR(child.localEulerZ(), 15.f, 1e-4f);
}

// ---- Killing --------------------------------------------------------------------------------

enum class KillBy { Object, Transform, Fadeable, Component };

// move_stops covers both tweens on the transform, Move and Scale; fade_stops covers the Fade on
// the component.
struct KillCase {
  const char* name;
  KillBy by;
  bool move_stops;
  bool fade_stops;
};

class TweenKillTest : public TweenManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsExactlyTheTweensOfTheTargetWithoutCompleting) {
  const KillCase& c = GetParam();
  GameObject* object = engine.CreateObject("target");
  auto* probe = object->AddComponent<FadeFillProbe>();
  Transform& other = engine.CreateObject("other")->transform();
  int move_done = 0;
  int scale_done = 0;
  int fade_done = 0;
  int other_done = 0;
  tweens.Move(object->transform(), {100.f, 0.f, 0.f}, 0.5f).OnComplete([&] { ++move_done; });
  tweens.Scale(object->transform(), 2.f, 0.5f).OnComplete([&] { ++scale_done; });
  tweens.Fade(*probe, 0.f, 0.5f).OnComplete([&] { ++fade_done; });
  tweens.LocalMoveY(other, 100.f, 0.5f).OnComplete([&] { ++other_done; });
  Run(0.125);
  // Kept to show that a killed tween leaves its value exactly where it was.
  const float x = object->transform().position().x;
  const float alpha = probe->alpha();

  int killed = 0;
  switch (c.by) {
    case KillBy::Object:
      killed = tweens.Kill(object);
      break;
    case KillBy::Transform:
      killed = tweens.Kill(object->transform());
      break;
    case KillBy::Fadeable:
      // With several base classes the Fadeable part can lie at another address than the Component
      // part; either pointer has to lead to the same fade.
      killed = tweens.Kill(static_cast<Fadeable*>(probe));
      break;
    case KillBy::Component:
      killed = tweens.Kill(probe);
      break;
  }
  // Kill returns how many tweens it ended: 3 for the object, 2 for the transform, 1 for either way
  // of naming the component.
  EXPECT_EQ(killed, (c.move_stops ? 2 : 0) + (c.fade_stops ? 1 : 0));
  EXPECT_EQ(tweens.IsTweening(object->transform()), !c.move_stops);
  Run(0.5);

  EXPECT_EQ(move_done, c.move_stops ? 0 : 1);
  EXPECT_EQ(scale_done, c.move_stops ? 0 : 1);
  EXPECT_EQ(fade_done, c.fade_stops ? 0 : 1);
  EXPECT_EQ(object->transform().position().x, c.move_stops ? x : 100.f);
  EXPECT_EQ(probe->alpha(), c.fade_stops ? alpha : 0.f);
  EXPECT_EQ(other_done, 1);
  EXPECT_EQ(other.localPosition().y, 100.f);
}

INSTANTIATE_TEST_SUITE_P(Targets, TweenKillTest,
                         ::testing::Values(KillCase{"Object", KillBy::Object, true, true},
                                           KillCase{"Transform", KillBy::Transform, true, false},
                                           KillCase{"Fadeable", KillBy::Fadeable, false, true},
                                           KillCase{"Component", KillBy::Component, false, true}),
                         engine::testing::NameMember{});

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  Transform& t = engine.CreateObject("t")->transform();
  int done = 0;
  tweens.LocalMoveY(t, 300.f, 0.5f).SetLoops(2).SetDelay(1.f).OnComplete([&] { ++done; });
  // Still inside the one-second delay, so the jump to the end skips the wait and both loops.
  Run(kFrame);
  EXPECT_EQ(tweens.Kill(t, /*complete=*/true), 1);
  EXPECT_EQ(t.localPosition().y, 300.f);
  EXPECT_EQ(done, 1);
  Run(2.0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, DestroyedTargetsEndTheirTweensSilently) {
  GameObject* doomed = engine.CreateObject("doomed");
  auto* probe = doomed->AddComponent<FadeFillProbe>();
  GameObject* faded = engine.CreateObject("faded");
  auto* lone_probe = faded->AddComponent<FadeFillProbe>();
  float value = 0.f;
  int done = 0;
  // Three of the four depend on doomed in different ways: through its transform, through its
  // component, and through SetLink, which ties in a tween that has no target of its own.
  tweens.LocalMoveX(doomed->transform(), 100.f, 0.5f).OnComplete([&] { ++done; });
  tweens.Fill(*probe, 1.f, 0.5f).OnComplete([&] { ++done; });
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f)
      .SetLink(doomed)
      .OnComplete([&] { ++done; });
  tweens.Fade(*lone_probe, 0.f, 0.5f).OnComplete([&] { ++done; });
  Run(0.125);
  engine.Destroy(doomed);
  engine.Destroy(lone_probe);  // only the component goes; its object stays
  Run(kFrame);                 // destruction happens at the end of this frame
  // Sampled after the frame in which the object went, because the tween may still move the value
  // until then.
  const float value_before = value;
  Run(0.5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(value, value_before);
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_NE(engine.Find("faded"), nullptr);
}

// ---- Callbacks changing the tween list --------------------------------------------------------

TEST_F(TweenManagerTest, OnCompleteCanStartTheNextTweenOnTheSameTarget) {
  Transform& t = engine.CreateObject("t")->transform();
  int back_done = 0;
  tweens.LocalMoveY(t, 100.f, 0.25f).OnComplete([&] {
    tweens.Kill(t);  // what game code does before starting a new move: a no-op here
    tweens.LocalMoveY(t, 0.f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++back_done; });
  });
  Run(0.25);
  EXPECT_EQ(t.localPosition().y, 100.f);  // the new tween begins next frame
  EXPECT_EQ(tweens.activeCount(), 1u);
  Run(0.125);
  EXPECT_FLOAT_EQ(t.localPosition().y, 50.f);  // it started from where the first one ended
  Run(0.125);
  EXPECT_EQ(t.localPosition().y, 0.f);
  EXPECT_EQ(back_done, 1);
}

TEST_F(TweenManagerTest, CallbacksMayKillOtherTweensDuringTheSamePass) {
  Transform& a = engine.CreateObject("a")->transform();
  Transform& b = engine.CreateObject("b")->transform();
  int b_done = 0;
  // Same duration: b would complete in the very pass where a's callback kills it.
  tweens.LocalMoveX(a, 10.f, 0.25f).OnComplete([&] {
    // b goes by name first, then KillAll is called while this tween's own callback is still
    // running; neither may upset the pass.
    tweens.Kill(b);
    tweens.KillAll();
  });
  tweens.LocalMoveX(b, 10.f, 0.25f).OnComplete([&] { ++b_done; });
  Run(0.5);
  EXPECT_EQ(b_done, 0);
  EXPECT_EQ(a.localPosition().x, 10.f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, CallbackMayDestroyItsOwnTarget) {
  GameObject* object = engine.CreateObject("popup");
  auto* probe = object->AddComponent<FadeFillProbe>();
  int scale_done = 0;
  // At 0.25 s the callback destroys the object that the half-finished Scale still drives; that
  // tween must end without its callback.
  tweens.Fade(*probe, 0.f, 0.25f).OnComplete([&] { engine.Destroy(object); });
  tweens.Scale(object->transform(), 0.f, 0.5f).OnComplete([&] { ++scale_done; });
  Run(1.0);
  EXPECT_EQ(engine.Find("popup"), nullptr);
  EXPECT_EQ(scale_done, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// ---- Bad input --------------------------------------------------------------------------------

TEST_F(TweenManagerTest, GarbageArgumentsAreLoggedAndHarmless) {
  LogCapture log;
  Transform& t = engine.CreateObject("t")->transform();
  t.SetLocalPosition({5.f, 6.f, 0.f});
  int done = 0;
  // A NaN end is logged and never reaches the position: x is still 5 at the end.
  tweens.LocalMoveX(t, std::nanf(""), 0.25f).OnComplete([&] { ++done; });
  tweens.LocalMoveY(t, 9.f, -1.f).OnComplete([&] { ++done; });  // plays as an instant jump
  tweens
      .To(
          nullptr, [](float) {}, 1.f, 0.25f)
      .OnComplete([&] { ++done; });
  EXPECT_TRUE(log.Contains("non-finite"));
  EXPECT_TRUE(log.Contains("getter and a setter"));
  Run(kFrame);
  EXPECT_EQ(t.localPosition().y, 9.f);
  EXPECT_EQ(done, 1);
  Run(0.25);
  EXPECT_EQ(t.localPosition().x, 5.f);
  // Two of the three callbacks have run, one in the first frame and one more by the time another
  // 0.25 s had passed.
  EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace engine
