#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identity of a subscribed callback, so that unsubscribing can find "the same" callback again:
// a target object plus the member function, or a unique token for free callables.
struct CallbackKey {
  const void* target = nullptr;
  std::array<unsigned char, 16> method{};
  std::uint64_t token = 0;

  friend bool operator==(const CallbackKey&, const CallbackKey&) = default;
};

template <class... Args>
struct Callback {
  std::function<void(Args...)> fn;
  CallbackKey key;
};

// Binds a member function of `target`; two bindings of the same object and method are equal.
template <class... Args, class T, class R>
Callback<Args...> Bind(T* target, R (T::*method)(Args...)) {
  Callback<Args...> cb;
  cb.fn = [target, method](Args... args) {
    (target->*method)(std::forward<Args>(args)...);
  };
  cb.key.target = target;
  static_assert(sizeof(method) <= sizeof(cb.key.method));
  std::memcpy(cb.key.method.data(), &method, sizeof(method));
  return cb;
}

std::uint64_t NextCallbackToken();

// An ordered list of subscribers (an event). Subscribe appends; Unsubscribe removes the most
// recently added equal callback; Raise calls every subscriber in order on a snapshot, so a
// callback may subscribe or unsubscribe while the list is being raised.
template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  void Subscribe(Callback<Args...> cb) { items_.push_back(std::move(cb)); }
  // Subscribes a free callable; the returned key unsubscribes it.
  CallbackKey Subscribe(Fn fn) {
    Callback<Args...> cb{std::move(fn), {}};
    cb.key.token = NextCallbackToken();
    items_.push_back(cb);
    return cb.key;
  }
  void Unsubscribe(const CallbackKey& key) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (it->key == key) {
        items_.erase(std::next(it).base());
        return;
      }
    }
  }
  void Unsubscribe(const Callback<Args...>& cb) { Unsubscribe(cb.key); }

  void Raise(Args... args) const {
    if (items_.empty()) return;
    const std::vector<Callback<Args...>> snapshot = items_;
    for (const auto& cb : snapshot) {
      if (cb.fn) cb.fn(args...);
    }
  }

  void Clear() { items_.clear(); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Callback<Args...>> items_;
};

}  // namespace engine
