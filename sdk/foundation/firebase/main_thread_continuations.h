#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/component.h"

namespace VelmorFoundation::Firebase {

// Where continuations of the analytics service's calls wait for the main thread, like the
// service SDK's own "continue on main thread" task extension: any thread posts, the pump
// component runs them in posting order once per frame.
class MainThreadContinuations {
 public:
  void Post(std::function<void()> continuation);
  // Runs what was posted before the call; continuations posted meanwhile wait for the next run.
  void RunPosted();
  // Drops everything waiting and refuses later posts (the owner is going away).
  void Close();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  bool closed_ = false;
};

// Drains the continuations every frame from a persistent scene object.
class MainThreadContinuationPump final : public engine::Component {
 public:
  void SetQueue(std::shared_ptr<MainThreadContinuations> queue) { queue_ = std::move(queue); }
  void Update() override;

 private:
  // Shared with the manager so a pump outliving it only finds a closed, empty queue.
  std::shared_ptr<MainThreadContinuations> queue_;
};

}  // namespace VelmorFoundation::Firebase
