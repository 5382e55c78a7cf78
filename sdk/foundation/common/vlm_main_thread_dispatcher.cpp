#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Common {

std::atomic<VLMMainThreadDispatcher*> VLMMainThreadDispatcher::s_instance{nullptr};

VLMMainThreadDispatcher* VLMMainThreadDispatcher::Instance() {
  if (VLMMainThreadDispatcher* existing = s_instance.load(std::memory_order_acquire)) {
    return existing;
  }
  // The engine owns the object; dropping the pointer is all a reset needs to do.
  SdkHost::RegisterReset("VLMMainThreadDispatcher",
                         [] { s_instance.store(nullptr, std::memory_order_release); });
  engine::GameObject* object = SdkHost::engine().CreateObject("VLMMainThreadDispatcher");
  VLMMainThreadDispatcher* dispatcher = object->AddComponent<VLMMainThreadDispatcher>();
  s_instance.store(dispatcher, std::memory_order_release);
  return dispatcher;
}

void VLMMainThreadDispatcher::Awake() {
  // Ad callbacks may arrive during a scene change: the dispatcher lives for the whole app.
  engine().DontDestroyOnLoad(&gameObject());
}

void VLMMainThreadDispatcher::Enqueue(std::function<void()> act) {
  Enqueue(ActionWrapper(std::move(act)));
}

void VLMMainThreadDispatcher::Enqueue(engine::Routine action) {
  std::lock_guard lock(mutex_);
  _executionQueue.push_back(std::move(action));
  pending_.fetch_add(1, std::memory_order_release);
}

engine::Routine VLMMainThreadDispatcher::ActionWrapper(std::function<void()> act) {
  // A throwing action ends this routine only; the scheduler logs it and the drain goes on.
  act();
  co_await engine::NextFrame();
}

void VLMMainThreadDispatcher::Update() {
  while (pending_.load(std::memory_order_acquire) > 0) {
    std::lock_guard lock(mutex_);
    if (_executionQueue.empty()) break;
    engine::Routine next = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    pending_.fetch_sub(1, std::memory_order_release);
    // Still under the lock: the routine's first step (the handed-in work) runs now.
    StartRoutine(std::move(next));
  }
}

void VLMMainThreadDispatcher::OnDestroy() {
  VLMMainThreadDispatcher* self = this;
  s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  std::lock_guard lock(mutex_);
  if (!_executionQueue.empty()) {
    engine::Log::Warning("Main-thread dispatcher destroyed with " +
                         std::to_string(_executionQueue.size()) + " pending actions");
  }
}

}  // namespace VelmorFoundation::Common
