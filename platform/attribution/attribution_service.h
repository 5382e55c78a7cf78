#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/service_worker.h"
#include "platform/attribution/attribution_types.h"

namespace engine {
class Clock;
}

namespace platform {

class AttributionStore;

struct AttributionServiceConfig {
  // Where analytics.sqlite lives; empty keeps the records in memory.
  std::filesystem::path data_dir;
  // The deep link the simulated attribution hands a deferred-deep-link receiver; none by default.
  std::optional<std::string> deferred_deeplink;
  WorkerMode worker_mode = WorkerMode::kThread;
};

// Stand-in for the outside attribution (mobile measurement) service with the call shape of its
// SDK: start with a configuration, track events by token and ad revenue. Every call is stamped
// on the calling thread and recorded on the service's own worker thread, in call order, in
// analytics.sqlite; the deferred-deep-link receiver is called on that worker. Calls made before
// Start are recorded too, as the real SDK buffers them. Safe from any thread. Tokens are never
// written to the log.
class AttributionService {
 public:
  // The clock stamps records; it must outlive the service.
  AttributionService(AttributionServiceConfig config, const engine::Clock& clock);
  // Records everything still queued, then stops the worker.
  ~AttributionService();
  AttributionService(const AttributionService&) = delete;
  AttributionService& operator=(const AttributionService&) = delete;

  // A second start is ignored with a warning, as the SDK does.
  void Start(AttributionConfig config);
  void TrackEvent(const AttributionEvent& event);
  void TrackAdRevenue(const AttributionAdRevenue& revenue);

  bool IsStarted() const { return started_.load(); }

  // Worker control for tests and shutdown.
  void Flush() { worker_.Flush(); }
  int RunPending() { return worker_.RunPending(); }

 private:
  AttributionStore& Store();  // worker thread only

  const AttributionServiceConfig config_;
  const engine::Clock& clock_;
  std::atomic<bool> started_{false};
  std::unique_ptr<AttributionStore> store_;  // owned by the worker
  ServiceWorker worker_;  // last: stopped first, while everything its tasks use still exists
};

}  // namespace platform
