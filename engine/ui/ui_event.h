#pragma once

#include <utility>

#include "engine/core/callback_list.h"

namespace engine {

// A UI event (a button's click, a slider's value change): listeners run in the order they were
// added, and a listener may add or remove listeners while the event is being raised.
template <class... Args>
class UiEvent {
 public:
  using Fn = typename CallbackList<Args...>::Fn;

  // A free callable; keep the returned key to remove it again.
  CallbackKey AddListener(Fn fn) { return list_.Subscribe(std::move(fn)); }
  // A bound member (engine::Bind(obj, &T::Method)); the same binding removes it again.
  void AddListener(Callback<Args...> cb) { list_.Subscribe(std::move(cb)); }
  // Removes the most recently added matching listener; unknown ones are ignored.
  void RemoveListener(const CallbackKey& key) { list_.Unsubscribe(key); }
  void RemoveListener(const Callback<Args...>& cb) { list_.Unsubscribe(cb); }
  void RemoveAllListeners() { list_.Clear(); }

  void Invoke(Args... args) const { list_.Raise(args...); }
  std::size_t listenerCount() const { return list_.size(); }

 private:
  CallbackList<Args...> list_;
};

}  // namespace engine
