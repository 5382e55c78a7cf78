#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads {

// An ad SDK's event: subscribers may come and go on any thread while the SDK raises it on its
// worker thread. Raise calls a snapshot, so a handler may unsubscribe itself.
template <class... Args>
class SdkEvent {
 public:
  using Fn = std::function<void(Args...)>;
  using Key = std::uint64_t;

  Key Subscribe(Fn fn) {
    std::lock_guard lock(mutex_);
    const Key key = ++next_key_;
    items_.push_back({key, std::move(fn)});
    return key;
  }
  void Unsubscribe(Key key) {
    std::lock_guard lock(mutex_);
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->first == key) {
        items_.erase(it);
        return;
      }
    }
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  void Raise(Args... args) const {
    std::vector<std::pair<Key, Fn>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = items_;
    }
    for (const auto& item : snapshot) item.second(args...);
  }

 private:
  mutable std::mutex mutex_;
  Key next_key_ = 0;
  std::vector<std::pair<Key, Fn>> items_;
};

}  // namespace platform::ads
