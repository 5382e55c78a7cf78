#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace VelmorFoundation::Common {

// Runs work handed in from any thread on the main thread, in hand-in order, during the
// dispatcher's next frame update. Ad SDK callbacks arrive on their own threads; everything that
// touches scene objects or calls back into the game goes through here.
class VLMMainThreadDispatcher : public engine::Component {
 public:
  // Creates the dispatcher's own persistent scene object on first use, which must happen on the
  // main thread with SdkHost bound; later calls from any thread only read the stored instance.
  static VLMMainThreadDispatcher* Instance();

  // Runs `act` during the drain, as ActionWrapper's routine would: its one step is the action,
  // and a throwing action is logged without stopping the drain. Plain work skips the routine's
  // allocation and bookkeeping, which is most of the cost of a hand-off.
  void Enqueue(std::function<void()> act);
  // Queues the start of `action` on the dispatcher; its first step runs during the drain.
  void Enqueue(engine::Routine action);

  static engine::Routine ActionWrapper(std::function<void()> act);

  std::size_t PendingCount() const { return pending_.load(std::memory_order_acquire); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::atomic<VLMMainThreadDispatcher*> s_instance;

  // Re-entrant: work run by the drain (which holds the lock) may enqueue more work.
  std::recursive_mutex mutex_;
  std::deque<std::function<void()>> _executionQueue;
  // The drain checks for work without taking the lock; this mirrors the queue's size and is
  // only written under the lock.
  std::atomic<std::size_t> pending_{0};
};

}  // namespace VelmorFoundation::Common
