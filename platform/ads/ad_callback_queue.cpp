/*
 * Holds posted tasks and runs them either on its own worker thread when they fall due or, in the
 * other mode, when the owner releases them. One mutex guards the containers, the manual clock and
 * the flags, and tasks run with it unlocked so that they can post more. Stopping is final: pending
 * tasks are dropped and later posts are ignored.
 */
#include "platform/ads/ad_callback_queue.h"

#include <algorithm>

namespace platform::ads {

AdCallbackQueue::AdCallbackQueue(AdDelivery mode) : mode_(mode) {
  if (mode_ == AdDelivery::kWorkerThread) worker_ = std::thread([this] { WorkerMain(); });
}

AdCallbackQueue::~AdCallbackQueue() {
  Stop();
}

void AdCallbackQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
    timed_.clear();
    held_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  // The lock is released by now, since the worker needs it to see stopped_ and leave its loop. A
  // task that calls Stop on the worker skips the join, because a thread cannot join itself.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void AdCallbackQueue::Post(std::string label, double delay_s, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    if (mode_ == AdDelivery::kWorkerThread) {
      const auto due = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(delay_s < 0 ? 0 : delay_s));
      // The sequence number breaks ties, so tasks with the same due time run in the order they
      // were posted.
      timed_.emplace(std::make_pair(due, sequence_++), Task{std::move(label), std::move(task)});
    } else {
      // The manual clock is the time last given to ReleaseDue: at 10, a delay of 2.5 falls due at
      // 12.5, and a negative delay counts as 0.
      held_.push_back(
          Task{std::move(label), std::move(task), now_s_ + (delay_s < 0 ? 0 : delay_s)});
    }
  }
  wake_.notify_one();
}

std::size_t AdCallbackQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return mode_ == AdDelivery::kWorkerThread ? timed_.size() : held_.size();
}

std::vector<std::string> AdCallbackQueue::PendingLabels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const Task& task : held_) labels.push_back(task.label);
  for (const auto& [key, task] : timed_) labels.push_back(task.label);
  return labels;
}

// Ignores the due time and looks only at held_, so it returns false in worker mode.
bool AdCallbackQueue::Release(std::size_t index) {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (index >= held_.size()) return false;
    task = std::move(held_[index]);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  task.run();
  return true;
}

int AdCallbackQueue::ReleaseDue(double now_s) {
  int ran = 0;
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      now_s_ = now_s;
      // The search starts over after each task, as the task may have changed held_ while the lock
      // was off. Posting order wins over due time: at 6, a task due at 5 runs before one due at 3
      // that was posted later.
      auto it = std::find_if(held_.begin(), held_.end(),
                             [now_s](const Task& t) { return t.due_s <= now_s; });
      if (it == held_.end()) return ran;
      task = std::move(*it);
      held_.erase(it);
    }
    task.run();
    ++ran;
  }
}

// The limit ends the loop even when each task posts another one.
int AdCallbackQueue::ReleaseAll(int limit) {
  int ran = 0;
  while (ran < limit && Release(0)) ++ran;
  return ran;
}

void AdCallbackQueue::WaitIdle(double horizon_s) {
  if (mode_ != AdDelivery::kWorkerThread) return;
  const auto horizon = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(horizon_s));
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] {
    if (stopped_) return true;
    if (running_) return false;
    // Work beyond the horizon does not hold the caller: with a horizon of 0.5, a task due in 2
    // seconds counts as idle and one due in 0.2 does not.
    return timed_.empty() ||
           timed_.begin()->first.first > std::chrono::steady_clock::now() + horizon;
  });
}

void AdCallbackQueue::WorkerMain() {
  std::unique_lock lock(mutex_);
  while (!stopped_) {
    if (timed_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    const auto due = timed_.begin()->first.first;
    if (due > std::chrono::steady_clock::now()) {
      idle_.notify_all();
      // A post wakes this early, and the loop then looks at the front again, so a newly posted
      // task with an earlier due time is not kept waiting.
      wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(timed_.begin()->second);
    timed_.erase(timed_.begin());
    // The task has left timed_ but has not finished; without this flag WaitIdle could see an empty
    // queue and return too soon.
    running_ = true;
    lock.unlock();
    task.run();
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace platform::ads
