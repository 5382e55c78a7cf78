/*
 * Passes callables from posting threads to the thread that runs them, through a mutex-guarded
 * queue that closing empties for good.
 */
#include "sdk/foundation/firebase/main_thread_continuations.h"

#include <utility>

namespace VelmorFoundation::Firebase {

void MainThreadContinuations::Post(std::function<void()> continuation) {
  std::lock_guard lock(mutex_);
  if (!closed_) queue_.push_back(std::move(continuation));
}

void MainThreadContinuations::RunPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The batch is taken out under the lock and run after it is released, so a continuation may
    // post again without deadlocking.
    batch.swap(queue_);
  }
  for (auto& continuation : batch) continuation();
}

void MainThreadContinuations::Close() {
  // Declared before the lock, so the dropped callables are destroyed after the mutex is released.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(queue_);
}

void MainThreadContinuationPump::Update() {
  if (queue_) queue_->RunPosted();
}

}  // namespace VelmorFoundation::Firebase
