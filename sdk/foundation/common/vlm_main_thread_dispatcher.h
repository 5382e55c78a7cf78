#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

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

  // Work waiting for the next drain (not counting a batch that is running now).
  std::size_t PendingCount() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::atomic<VLMMainThreadDispatcher*> s_instance;

  // Guards `_executionQueue` only. The drain takes the whole queue under the lock and runs it
  // unlocked, so work that enqueues more work (or a producer thread) never waits on the lock
  // for a running action, and a plain mutex suffices.
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> _executionQueue;
  // The batch being drained; kept between frames so its storage is reused.
  std::vector<std::function<void()>> running_;
  bool draining_ = false;
};

}  // namespace VelmorFoundation::Common
