#include "platform/analytics/service_worker.h"

#include <utility>

namespace platform {

ServiceWorker::ServiceWorker(WorkerMode mode) : mode_(mode) {
  if (mode_ == WorkerMode::kThread) thread_ = std::thread([this] { ThreadMain(); });
}

ServiceWorker::~ServiceWorker() {
  Stop();
}

void ServiceWorker::Stop() {
  if (mode_ == WorkerMode::kManual) {
    RunPending();
  } else {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  std::lock_guard lock(mutex_);
  stopped_ = true;
}

void ServiceWorker::Post(std::function<void()> task) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    tasks_.push_back(std::move(task));
    // A worker that is awake runs everything queued before it sleeps again: only a sleeping
    // one needs the (system call) wake-up, and only the first post of a burst gives it.
    wake = worker_asleep_;
    worker_asleep_ = false;
  }
  if (wake) wake_.notify_one();
}

int ServiceWorker::RunPending() {
  if (mode_ != WorkerMode::kManual) return 0;
  int ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return ran;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++ran;
  }
}

void ServiceWorker::Flush() {
  if (mode_ == WorkerMode::kManual) {
    RunPending();
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !running_task_; });
}

void ServiceWorker::ThreadMain() {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (!stopping_ && tasks_.empty()) {
      worker_asleep_ = true;
      wake_.wait(lock);
      worker_asleep_ = false;
    }
    if (tasks_.empty()) return;  // stopping, and everything queued has run
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_task_ = true;
    lock.unlock();
    task();
    lock.lock();
    running_task_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace platform
