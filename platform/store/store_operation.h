#pragma once

#include <atomic>
#include <mutex>

namespace platform {

// An asynchronous store call in flight. The store completes it on its worker thread; the caller
// polls IsDone (a routine waits on it frame by frame) and then reads the outcome.
template <class T, class Error>
class StoreOperation {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Meaningful once IsDone.
  T GetResult() const {
    std::lock_guard lock(mutex_);
    return result_;
  }
  Error GetError() const {
    std::lock_guard lock(mutex_);
    return error_;
  }

  void Complete(T result, Error error) {
    {
      std::lock_guard lock(mutex_);
      result_ = std::move(result);
      error_ = error;
    }
    done_.store(true, std::memory_order_release);
  }

 private:
  mutable std::mutex mutex_;
  T result_{};
  Error error_{};
  std::atomic<bool> done_{false};
};

}  // namespace platform
