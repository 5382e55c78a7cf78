/*
 * Accepts attribution calls on the caller's thread, takes the time there, and posts a task holding
 * copies of the data to a worker, which writes it to an AttributionStore. The store is opened by
 * whichever task first needs it, so constructing the service touches no file. Tracking calls do
 * not depend on Start having run.
 */
#include "platform/attribution/attribution_service.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "platform/attribution/attribution_store.h"

namespace platform {

// The mode is read from config_, not from the parameter, which has been moved from by then;
// config_ is declared before worker_ and so is ready.
AttributionService::AttributionService(AttributionServiceConfig config, const engine::Clock& clock)
    : config_(std::move(config)), clock_(clock), worker_(config_.worker_mode) {}

// Defined here because destroying the unique_ptr needs the complete AttributionStore type, which
// the header only forward-declares.
AttributionService::~AttributionService() = default;

// There is no lock around the lazy open, so this may be called only from tasks that run on the
// worker.
AttributionStore& AttributionService::Store() {
  if (!store_) store_ = AttributionStore::Open(config_.data_dir);
  return *store_;
}

void AttributionService::Start(AttributionConfig config) {
  // The atomic exchange lets exactly one of several racing starts proceed.
  if (started_.exchange(true)) {
    engine::Log::Warning("Attribution service already started; the second start is ignored");
    return;
  }
  if (config.appToken.empty()) {
    engine::Log::Error("Attribution service started without an app token");
  }
  const std::int64_t now = clock_.UnixMillis();
  worker_.Post([this, config = std::move(config), now] {
    Store().InsertSession(config, now);
    // Both conditions are needed to silence the line: a high log level alone still logs it.
    const bool quiet =
        config.allowSuppressLogLevel && config.logLevel >= AttributionLogLevel::kWarn;
    if (!quiet) {
      engine::Log::Info(std::string("Attribution service started (") +
                        AttributionEnvironmentName(config.environment) + ")");
    }
    if (config.launchDeferredDeeplink && config.deferredDeeplinkDelegate &&
        config_.deferred_deeplink) {
      config.deferredDeeplinkDelegate(*config_.deferred_deeplink);
    }
  });
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
  const std::int64_t now = clock_.UnixMillis();
  worker_.Post([this, token = event.eventToken, now] { Store().InsertEvent(token, now); });
}

void AttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
  // SQLite stores a NaN as NULL, which the NOT NULL amount column would refuse.
  if (!std::isfinite(revenue.amount)) {
    engine::Log::Warning("Ad revenue from " + revenue.source + " is not a number; not recorded");
    return;
  }
  const std::int64_t now = clock_.UnixMillis();
  worker_.Post([this, revenue, now] { Store().InsertAdRevenue(revenue, now); });
}

}  // namespace platform
