#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"

#include <exception>
#include <memory>
#include <string>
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

namespace {
void RunAction(const std::function<void()>& act) {
  // A throwing action is logged and the drain goes on.
  try {
    act();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Dispatched action failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("Dispatched action failed with an unknown exception");
  }
}
}  // namespace

void VLMMainThreadDispatcher::Enqueue(std::function<void()> act) {
  std::lock_guard lock(mutex_);
  _executionQueue.push_back(std::move(act));
  pending_.store(_executionQueue.size(), std::memory_order_release);
}

void VLMMainThreadDispatcher::Enqueue(engine::Routine action) {
  // Queued actions are copyable callables; the routine rides along in a shared holder.
  auto held = std::make_shared<engine::Routine>(std::move(action));
  Enqueue([this, held] { StartRoutine(std::move(*held)); });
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
    std::function<void()> next = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    pending_.store(_executionQueue.size(), std::memory_order_release);
    // Still under the lock: the handed-in work (a routine's first step) runs now.
    RunAction(next);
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
