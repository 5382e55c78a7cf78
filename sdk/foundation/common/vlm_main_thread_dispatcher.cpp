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
}

std::size_t VLMMainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return _executionQueue.size();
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
  // A drain started from inside a running action leaves the work to the drain already running,
  // which keeps the hand-in order.
  if (draining_) return;
  draining_ = true;
  // Work handed in while a batch runs (by the batch itself or by other threads) is queued
  // behind it and taken as the next batch of the same update.
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (_executionQueue.empty()) break;
      running_.swap(_executionQueue);
    }
    for (const std::function<void()>& act : running_) RunAction(act);
    running_.clear();
  }
  draining_ = false;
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
