/*
 * Covers the queue that carries work from other threads to the main thread. Enqueue stores an
 * action or a routine, and the dispatcher's update, driven here by RunFrames, takes the waiting
 * work out as a batch and repeats until nothing is left. The test bodies themselves run on the
 * main thread, so nothing executes until they run a frame, and results written by actions can be
 * read without a lock.
 */
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation::Common {
namespace {

class VLMMainThreadDispatcherTest : public testing::SdkTest {
 protected:
  // Tests take this reference on the main thread and hand it to their producer threads, which do
  // not call Instance() themselves.
  VLMMainThreadDispatcher& Dispatcher() { return *VLMMainThreadDispatcher::Instance(); }

  // Appended to from the main thread only (actions run there).
  std::vector<std::string> ran_;
};

TEST_F(VLMMainThreadDispatcherTest, InstanceIsOnePersistentObjectNamedAfterTheClass) {
  VLMMainThreadDispatcher* first = VLMMainThreadDispatcher::Instance();
  EXPECT_EQ(first, VLMMainThreadDispatcher::Instance());
  EXPECT_EQ(first->gameObject().name(), "VLMMainThreadDispatcher");
}

TEST_F(VLMMainThreadDispatcherTest, BackgroundWorkRunsOnTheMainThreadInOrderInTheNextUpdate) {
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  const std::thread::id main_id = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  std::thread producer([&] {
    for (const char* name : {"A", "B", "C"}) {
      // `name` is captured by value because the action runs after the loop has moved on; it points
      // at a string literal, which stays valid.
      dispatcher.Enqueue([this, &threads, name] {
        ran_.push_back(name);
        threads.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first guarantees that all three actions are queued, so the empty list below does not
  // depend on timing.
  producer.join();
  EXPECT_TRUE(ran_.empty()) << "nothing runs before the dispatcher's update";
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"A", "B", "C"}));
  for (std::thread::id id : threads) EXPECT_EQ(id, main_id);
  EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(VLMMainThreadDispatcherTest, WorkEnqueuedFromInsideAnActionRunsInTheSameDrain) {
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  dispatcher.Enqueue([this, &dispatcher] {
    ran_.push_back("outer");
    // Added while "outer" is running, so it lands behind the work already waiting, yet one frame
    // is enough to run it.
    dispatcher.Enqueue([this] { ran_.push_back("inner"); });
  });
  dispatcher.Enqueue([this] { ran_.push_back("queued before"); });
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"outer", "queued before", "inner"}));
}

// An action that waits for an ad network thread to hand in more work must not block that
// thread: its work runs after the queued work, in the same update.
TEST_F(VLMMainThreadDispatcherTest, ProducerThreadIsNotBlockedByARunningAction) {
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  dispatcher.Enqueue([this, &dispatcher] {
    ran_.push_back("waits for the network");
    std::thread network([&] { dispatcher.Enqueue([this] { ran_.push_back("network reply"); }); });
    // This join would never return if the dispatcher held its queue lock while running an action,
    // since the thread's Enqueue would wait for that lock.
    network.join();
    // Only the network reply counts: "queued before" has already left the queue in the same batch
    // as this action.
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
  });
  dispatcher.Enqueue([this] { ran_.push_back("queued before"); });
  RunFrames(1);
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"waits for the network", "queued before", "network reply"}));
  EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(VLMMainThreadDispatcherTest, FailingActionIsLoggedAndTheRestStillRun) {
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  engine::LogCapture log;
  dispatcher.Enqueue([this] { ran_.push_back("before"); });
  dispatcher.Enqueue([] { throw std::runtime_error("ad callback broke"); });
  // Calling an empty std::function throws std::bad_function_call, so together with the throw above
  // this gives the two logged errors.
  dispatcher.Enqueue(std::function<void()>());  // an empty action fails the same way
  dispatcher.Enqueue([this] { ran_.push_back("after"); });
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(log.Contains("ad callback broke"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(VLMMainThreadDispatcherTest, RoutineFormRunsItsFirstStepInTheDrainAndTheRestLater) {
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  // The list comes in as a parameter, which the coroutine keeps in its own frame across the
  // suspension. A capture would live in the lambda object instead, and that has to outlive each
  // resume.
  auto two_steps = [](std::vector<std::string>* out) -> engine::Routine {
    out->push_back("step 1");
    co_await engine::NextFrame();
    out->push_back("step 2");
  };
  dispatcher.Enqueue(two_steps(&ran_));
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"step 1"}));
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"step 1", "step 2"}));
}

TEST_F(VLMMainThreadDispatcherTest, SurvivesASceneChangeWithItsPendingWork) {
  engine_.RegisterScene("Other", [](engine::Engine& e) { e.CreateObject("Level"); });
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  // Held across the load, so that a new dispatcher created afterwards could not pass for the old
  // one in the final comparison.
  engine::Ref<VLMMainThreadDispatcher> handle(&dispatcher);
  engine_.LoadScene("Other");  // applied at the end of this frame, after the drain
  RunFrames(1);
  dispatcher.Enqueue([this] { ran_.push_back("after load"); });
  ASSERT_TRUE(engine_.Find("Level") != nullptr);
  ASSERT_TRUE(handle);
  RunFrames(1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"after load"}));
  EXPECT_EQ(VLMMainThreadDispatcher::Instance(), handle.get());
}

TEST_F(VLMMainThreadDispatcherTest, EightProducersKeepTheirOrderAndLoseNothing) {
  constexpr std::size_t kThreads = 8;
  constexpr int kPerThread = 500;
  VLMMainThreadDispatcher& dispatcher = Dispatcher();
  // One list per producer, all created up front. The actions that append to them run on the main
  // thread, so no lock is needed.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> producers;
  for (std::size_t t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop goes on changing it while the threads run.
    producers.emplace_back([&dispatcher, &seen, t] {
      for (int i = 0; i < kPerThread; ++i) {
        dispatcher.Enqueue([&seen, t, i] { seen[t].push_back(i); });
      }
    });
  }
  // Drain while the producers are still enqueueing, as the game does.
  int frames = 0;
  auto total = [&] {
    std::size_t n = 0;
    for (const auto& s : seen) n += s.size();
    return n;
  };
  // The target is 8 * 500 = 4000 executed actions. The frame limit keeps a lost action from
  // looping forever; the size checks below then report it.
  while (total() < kThreads * static_cast<std::size_t>(kPerThread) && frames < 100000) {
    RunFrames(1);
    ++frames;
    // Gives the producers a chance to run, since this loop otherwise spins without pause.
    if (frames % 16 == 0) std::this_thread::yield();
  }
  for (std::thread& p : producers) p.join();
  // With all producers finished, one more drain picks up whatever is left if the loop stopped at
  // its frame limit.
  RunFrames(1);
  for (std::size_t t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    // Order is promised within one producer only, so each list is checked by itself and nothing is
    // said about how the threads interleave.
    for (int i = 0; i < kPerThread; ++i) {
      ASSERT_EQ(seen[t][static_cast<std::size_t>(i)], i) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace VelmorFoundation::Common
