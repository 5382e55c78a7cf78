/*
 * Checks how coroutine routines owned by a component start, wait, resume and stop. A test hands a
 * routine built by the host to StartRoutine, advances the engine by frames or seconds, then
 * compares the marks the routine pushed. Because resumed routines append to one shared vector per
 * host, its order shows the resume order as well as what ran. Most expectations build on earlier
 * steps, so marks accumulate unless cleared.
 */
#include <memory>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Runs whatever routine the test hands it, and records progress marks.
class Host : public Component {
 public:
  std::vector<int> marks;
  int fixed_steps_seen = 0;

  Routine Sequence() {
    marks.push_back(1);  // runs inside StartRoutine
    co_await NextFrame();
    marks.push_back(2);
    co_await WaitForSeconds(1.f);
    marks.push_back(3);
  }
  Routine GameWait(float s) {
    co_await WaitForSeconds(s);
    marks.push_back(10);
  }
  Routine RealWait(float s) {
    co_await WaitForSecondsRealtime(s);
    marks.push_back(20);
  }
  // Holds only the pointer, so the flag must outlive the wait.
  Routine UntilFlag(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    marks.push_back(30);
  }
  Routine UntilShared(std::shared_ptr<int> value) {
    auto ready = WaitUntil([value] { return *value > 0; });  // bound: see WaitUntil
    co_await ready;
    marks.push_back(31);
  }
  Routine FixedLoop() {
    for (;;) {
      co_await WaitForFixedUpdate();
      ++fixed_steps_seen;
    }
  }
  // The child marks 10 before the parent can mark 40, since the parent resumes only once the child
  // has ended.
  Routine Parent() {
    RoutineHandle child = StartRoutine(GameWait(0.5f));
    co_await WaitForRoutine(child);
    marks.push_back(40);
  }
  Routine Tagged(int tag, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    marks.push_back(tag);
  }
  Routine StopsItself() {
    marks.push_back(50);
    StopAllRoutines();
    co_await NextFrame();
    marks.push_back(51);  // never reached
  }
};

class RoutineTest : public EngineTest {
 protected:
  Host* host_ = engine_.CreateObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsResumeInOrder) {
  host_->StartRoutine(host_->Sequence());
  EXPECT_EQ(host_->marks, (std::vector<int>{1}));
  RunFrames(1);
  EXPECT_EQ(host_->marks, (std::vector<int>{1, 2}));
  // 0.9 s and then 0.2 s bracket the 1 s wait: still pending at 0.9, over by 1.1.
  RunSeconds(0.9);
  EXPECT_EQ(host_->marks.size(), 2u);
  RunSeconds(0.2);
  EXPECT_EQ(host_->marks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(engine_.routines().running_count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsOnly) {
  engine_.time().set_time_scale(0.f);
  host_->StartRoutine(host_->GameWait(0.5f));
  host_->StartRoutine(host_->RealWait(0.5f));
  host_->StartRoutine(host_->FixedLoop());
  RunSeconds(2.0);
  EXPECT_EQ(host_->marks, (std::vector<int>{20}));
  EXPECT_EQ(host_->fixed_steps_seen, 0);
  engine_.time().set_time_scale(1.f);
  RunSeconds(0.6);
  EXPECT_EQ(host_->marks, (std::vector<int>{20, 10}));
  // At least 26 steps within 0.6 s means steps of about 23 ms or less on average.
  EXPECT_GT(host_->fixed_steps_seen, 25);
}

TEST_F(RoutineTest, PredicateAndNestedRoutineWaits) {
  bool flag = false;
  host_->StartRoutine(host_->UntilFlag(&flag));
  host_->StartRoutine(host_->Parent());
  RunFrames(10);
  EXPECT_TRUE(host_->marks.empty());
  auto shared = std::make_shared<int>(0);
  host_->StartRoutine(host_->UntilShared(shared));
  RunFrames(2);
  *shared = 1;
  // Both conditions turn true between frames, so one frame resumes both, and 30 precedes 31
  // because that routine started first. The child's 0.5 s wait is still pending here.
  flag = true;
  RunFrames(1);
  EXPECT_EQ(host_->marks, (std::vector<int>{30, 31}));
  EXPECT_EQ(shared.use_count(), 1);  // the routine's copies are all released
  RunSeconds(0.5);
  EXPECT_EQ(host_->marks, (std::vector<int>{30, 31, 10, 40}));
}

TEST_F(RoutineTest, StoppedByHandleByItselfAndWithItsOwner) {
  RoutineHandle h = host_->StartRoutine(host_->GameWait(0.1f));
  host_->StopRoutine(h);
  host_->StartRoutine(host_->StopsItself());
  RunSeconds(0.5);
  EXPECT_EQ(host_->marks, (std::vector<int>{50}));

  host_->StartRoutine(host_->GameWait(0.1f));
  host_->SetEnabled(false);  // disabling stops its routines
  RunSeconds(0.5);
  EXPECT_EQ(host_->marks, (std::vector<int>{50}));
  // Needed before the next start, because a disabled component refuses routines.
  host_->SetEnabled(true);

  host_->StartRoutine(host_->GameWait(0.1f));
  host_->gameObject().SetActive(false);
  RunSeconds(0.5);
  host_->gameObject().SetActive(true);
  EXPECT_EQ(host_->marks, (std::vector<int>{50}));

  host_->StartRoutine(host_->GameWait(0.1f));
  // From here host_ must not be used, so only the engine's count is checked.
  engine_.Destroy(&host_->gameObject());
  RunSeconds(0.5);
  EXPECT_EQ(engine_.routines().running_count(), 0u);
}

// Many routines ending and stopped out of order: the survivors still resume in start order,
// and handles keep naming the right routine after ended ones are cleared away.
TEST_F(RoutineTest, ManyRoutinesKeepStartOrderAndHandlesAcrossCleanUp) {
  Host* other = engine_.CreateObject("other")->AddComponent<Host>();
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 300; ++i) {
    Host* owner = i % 3 == 0 ? other : host_;
    // Even tags wait one frame and odd tags three, so two frames split them into ended and still
    // waiting.
    handles.push_back(owner->StartRoutine(owner->Tagged(i, i % 2 == 0 ? 1 : 3)));
  }
  for (std::size_t i = 1; i < 300; i += 4) host_->StopRoutine(handles[i]);  // odd, all on host_
  RunFrames(2);  // the even ones end after one frame
  // Even multiples of 3 are the multiples of 6: 0 to 294 gives 50. The odd ones are still waiting.
  EXPECT_EQ(other->marks.size(), 50u);
  EXPECT_FALSE(engine_.routines().IsRunning(handles[0]));
  EXPECT_TRUE(engine_.routines().IsRunning(handles[3]));
  EXPECT_FALSE(engine_.routines().IsRunning(handles[5]));

  other->SetEnabled(false);  // stops the survivors of i % 3 == 0
  // Drops the even tags already recorded, leaving only the late finishers to compare.
  host_->marks.clear();
  RunFrames(2);
  std::vector<int> expected;
  // Starting at 3 in steps of 4 gives the odd tags that were not stopped; multiples of 3 belong to
  // the other host. The list begins 7, 11, 19, 23.
  for (int i = 3; i < 300; i += 4) {
    if (i % 3 != 0) expected.push_back(i);
  }
  EXPECT_EQ(host_->marks, expected);
  EXPECT_EQ(engine_.routines().running_count(), 0u);
  EXPECT_FALSE(engine_.routines().IsRunning(handles[299]));
}

TEST_F(RoutineTest, InactiveComponentRefusesToStartRoutines) {
  host_->SetEnabled(false);
  // The refusal shows as a handle that tests false, and nothing is added to the running count.
  EXPECT_FALSE(host_->StartRoutine(host_->GameWait(0.1f)));
  EXPECT_EQ(engine_.routines().running_count(), 0u);
}

}  // namespace
}  // namespace engine
