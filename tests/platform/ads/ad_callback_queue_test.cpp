/*
 * Checks the order in which posted ad callbacks run, in two delivery modes. With a worker thread
 * the queue orders them by delay on its own; in manual mode they stay pending until the test
 * releases them by index or by due time. Both tests record what ran in a vector and compare it
 * with the expected order.
 */
#include "platform/ads/ad_callback_queue.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace platform::ads {
namespace {

TEST(AdCallbackQueueTest, WorkerModeAnswersOnItsOwnThreadInDueOrder) {
  AdCallbackQueue queue(AdDelivery::kWorkerThread);
  std::mutex mutex;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  auto record = [&](const std::string& what) {
    return [&, what] {
      std::lock_guard lock(mutex);
      order.push_back(what);
      threads.push_back(std::this_thread::get_id());
    };
  };
  queue.Post("late", 0.05, record("late"));
  queue.Post("soon", 0.0, record("soon"));
  queue.Post("soon too", 0.0, record("soon too"));
  queue.WaitIdle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{"soon", "soon too", "late"}));
  for (std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, queue.worker_id());
  }
}

TEST(AdCallbackQueueTest, HeldModesReleaseInTheChosenOrderOrWhenDue) {
  AdCallbackQueue queue(AdDelivery::kManual);
  std::vector<std::string> order;
  queue.Post("a", 1.0, [&] { order.push_back("a"); });
  queue.Post("b", 0.0, [&] {
    order.push_back("b");
    // Posts from inside a running callback, so a queue that held a non-recursive lock during the
    // call would deadlock here.
    queue.Post("c", 0.0, [&] { order.push_back("c"); });
  });
  EXPECT_EQ(queue.PendingLabels(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(queue.Release(1));
  // Only a and c are pending by now, so index 5 is out of range and releases nothing.
  EXPECT_FALSE(queue.Release(5));
  EXPECT_EQ(queue.ReleaseDue(0.5), 1) << "c is due, a is not";
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(queue.ReleaseDue(1.0), 1);
  EXPECT_EQ(order.back(), "a");
  queue.Stop();
  queue.Post("dropped", 0, [&] { order.push_back("dropped"); });
  EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
}  // namespace platform::ads
