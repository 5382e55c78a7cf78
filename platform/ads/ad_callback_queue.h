#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::ads {

// How the simulated ad networks deliver their callbacks.
enum class AdDelivery {
  kWorkerThread,  // on the networks' own worker thread after the simulated latency (the app)
  kManual,        // held in a queue until a test releases them, in the order and on the
                  // thread it chooses; latencies only order nothing
  kEachFrame,     // held, then released in order on the main thread at the end of the frame in
                  // which their latency (in the engine's real time) has passed: headless runs
                  // stay a pure function of their inputs
};

// The networks' callback queue. Every answer of a simulated SDK (a load completion, a show
// event, a paid event) is posted here with a label naming it, so tests can see what is pending.
class AdCallbackQueue {
 public:
  explicit AdCallbackQueue(AdDelivery mode);
  // Stop().
  ~AdCallbackQueue();
  AdCallbackQueue(const AdCallbackQueue&) = delete;
  AdCallbackQueue& operator=(const AdCallbackQueue&) = delete;

  AdDelivery mode() const { return mode_; }
  void Post(std::string label, double delay_s, std::function<void()> task);
  // Drops what is pending and joins the worker. Later posts are dropped. Idempotent.
  void Stop();

  // Held modes: what waits, oldest first.
  std::size_t PendingCount() const;
  std::vector<std::string> PendingLabels() const;
  // Runs the pending callback at `index` on the calling thread; false when there is none.
  bool Release(std::size_t index);
  // Runs pending callbacks in order, and those they post, until none is left (or `limit` ran).
  int ReleaseAll(int limit = 100000);
  // Held modes: runs, in post order, the callbacks due by `now_s` (the engine's real time),
  // and those they post that are due too.
  int ReleaseDue(double now_s);
  // Worker mode: returns once nothing is due within `horizon_s`, or when the queue is empty.
  void WaitIdle(double horizon_s = 60);

  // The worker's thread id (worker mode); callbacks of the held modes run on their releaser.
  std::thread::id worker_id() const { return worker_.get_id(); }

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;
  struct Task {
    std::string label;
    std::function<void()> run;
    double due_s = 0;  // held modes: the queue's time at posting plus the delay
  };
  void WorkerMain();

  const AdDelivery mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  // Worker mode: due time and sequence keep equal due times in post order.
  std::map<std::pair<SteadyTime, std::uint64_t>, Task> timed_;
  std::vector<Task> held_;
  std::uint64_t sequence_ = 0;
  double now_s_ = 0;
  bool running_ = false;
  bool stopped_ = false;
  std::thread worker_;  // last: started once everything above exists
};

}  // namespace platform::ads
