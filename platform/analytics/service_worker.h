#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// How an outside service's stand-in completes its asynchronous calls.
enum class WorkerMode {
  kThread,  // on a worker thread of its own, as the real service does
  kManual,  // only when RunPending is called, on the caller's thread (deterministic tests)
};

// A first-in first-out task queue run by one worker. Tasks may post more tasks.
class ServiceWorker {
 public:
  explicit ServiceWorker(WorkerMode mode);
  // Stop().
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  WorkerMode mode() const { return mode_; }
  // After Stop the task is dropped.
  void Post(std::function<void()> task);
  // Runs every task still queued, and those they post (so acknowledged writes land), then
  // stops. Idempotent.
  void Stop();

  // Manual mode: runs queued tasks, and those they post, on the calling thread until none is
  // left; returns how many ran. Thread mode: does nothing and returns 0.
  int RunPending();
  // Returns once nothing is queued or running (thread mode), or after RunPending (manual mode).
  void Flush();

 private:
  void ThreadMain();

  const WorkerMode mode_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_task_ = false;
  bool worker_asleep_ = false;  // waiting for a task; the next post wakes it
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace platform
