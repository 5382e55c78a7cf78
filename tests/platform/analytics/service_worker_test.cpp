#include "platform/analytics/service_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Every post runs, in order, whether it finds the worker asleep, just woken or busy.
TEST(ServiceWorker, RunsEveryPostInOrderAsleepOrBusy) {
  ServiceWorker worker(WorkerMode::kThread);
  std::mutex mutex;
  std::vector<int> ran;
  auto record = [&](int n) {
    std::lock_guard lock(mutex);
    ran.push_back(n);
  };

  // One post at a time, each waited for: the worker is asleep (or falling asleep) every time.
  for (int i = 0; i < 50; ++i) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    worker.Post([&, i] {
      record(i);
      done.set_value();
    });
    ASSERT_EQ(finished.wait_for(5s), std::future_status::ready) << "post " << i << " never ran";
  }

  // A burst behind a task that holds the worker, then a burst while it drains.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  worker.Post([released, &record] {
    released.wait();
    record(50);
  });
  for (int i = 51; i < 150; ++i) worker.Post([&, i] { record(i); });
  release.set_value();
  for (int i = 150; i < 250; ++i) worker.Post([&, i] { record(i); });
  worker.Flush();

  std::vector<int> expected(250);
  for (int i = 0; i < 250; ++i) expected[static_cast<std::size_t>(i)] = i;
  std::lock_guard lock(mutex);
  EXPECT_EQ(ran, expected);
}

TEST(ServiceWorker, StopRunsWhatIsQueuedAndDropsLaterPosts) {
  ServiceWorker worker(WorkerMode::kThread);
  int ran = 0;
  for (int i = 0; i < 20; ++i) worker.Post([&ran] { ++ran; });
  worker.Stop();
  EXPECT_EQ(ran, 20);
  worker.Post([&ran] { ++ran; });
  worker.Stop();
  EXPECT_EQ(ran, 20);
}

}  // namespace
}  // namespace platform
