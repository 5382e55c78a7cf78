/*
 * Runs analytics, remote-config and messaging calls as tasks on one worker, so the store and the
 * token are touched only from there. Public calls first take what they need from the caller (time
 * stamp, rendered parameters, moved arguments), then post a task that does the work and reports
 * through its callback. A fetch prefers a recent stored copy, otherwise reads the config file, and
 * hands over values that wait for a separate activation. Fetch info and the message listeners are
 * also reached from calling threads, so each has its own mutex.
 */
#include "platform/analytics/analytics_service.h"

#include <cmath>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "platform/analytics/analytics_store.h"
#include "platform/analytics/remote_config_file.h"

namespace platform {
namespace {

using nlohmann::json;

// [[name, value], ...] in logged order; a value is a text or a number.
std::string ParamsJson(const std::vector<Parameter>& parameters) {
  // A list of pairs, unlike an object, keeps a repeated name: level=3 logged twice in one event
  // gives [["level",3],["level",3]].
  json list = json::array();
  for (const Parameter& p : parameters) {
    json value = std::visit(
        [&](const auto& v) -> json {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, double>) {
            // JSON has no number for NaN or infinity and the library would write null, so text
            // keeps the three cases apart.
            if (!std::isfinite(v)) {
              engine::Log::Warning("Analytics parameter \"" + p.name +
                                   "\" is not a finite number; stored as text");
              return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
            }
          }
          return v;
        },
        p.value);
    list.push_back(json::array({p.name, std::move(value)}));
  }
  return list.dump();
}

// Builds 64 lowercase hex digits with one draw of 0 to 15 for each; a draw of 11 gives b.
std::string NewRegistrationToken() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token(64, '0');
  for (char& c : token) c = kHex[nibble(device)];
  return token;
}

std::string FormatMillis(std::int64_t unix_ms) {
  return engine::FormatIso8601(engine::DateTimeFromUnixMillis(unix_ms, 0, false), 0);
}

}  // namespace

AnalyticsService::AnalyticsService(AnalyticsServiceConfig config, const engine::Clock& clock)
    : config_(std::move(config)), clock_(clock), worker_(config_.worker_mode) {}

// Defaulted here because destroying store_ needs the complete AnalyticsStore type, which the
// header only forward-declares.
AnalyticsService::~AnalyticsService() = default;

// Opens the store on first use, inside a worker task, so the calling thread does no file work for
// it.
AnalyticsStore& AnalyticsService::Store() {
  if (!store_) store_ = AnalyticsStore::Open(config_.data_dir);
  return *store_;
}

void AnalyticsService::CheckAndFixDependenciesAsync(Done<DependencyStatus> done) {
  worker_.Post([this, done = std::move(done)] {
    TaskResult<DependencyStatus> result;
    result.result = config_.dependency_status;
    if (done) done(result);
  });
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (name.empty()) {
    engine::Log::Warning("An analytics event without a name was dropped");
    return;
  }
  // Time and parameters are captured during the call, so a task that waits in the queue neither
  // dates the event late nor depends on the caller's vector.
  const std::int64_t at = clock_.UnixMillis();
  worker_.Post([this, name, params = ParamsJson(parameters), at] {
    Store().InsertEvent(name, params, at);
    if (write_observer_) write_observer_("event:" + name);
  });
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  if (name.empty()) {
    engine::Log::Warning("A user property without a name was dropped");
    return;
  }
  const std::int64_t at = clock_.UnixMillis();
  worker_.Post([this, name, value, at] {
    Store().UpsertProperty(name, value, at);
    if (write_observer_) write_observer_("property:" + name);
  });
}

void AnalyticsService::SetDefaultsAsync(RemoteValueMap defaults, Done<NoResult> done) {
  worker_.Post([this, defaults = std::move(defaults), done = std::move(done)]() mutable {
    values_.SetDefaults(std::move(defaults));
    if (done) done(TaskResult<NoResult>{});
  });
}

void AnalyticsService::FetchAsync(std::chrono::milliseconds cache_expiration, Done<NoResult> done) {
  // Stamped here so worker tasks never read the clock (it may be gone when the last ones run).
  const std::int64_t now = clock_.UnixMillis();
  worker_.Post([this, now, cache_expiration, done = std::move(done)] {
    Fetch(now, cache_expiration, done);
  });
}

void AnalyticsService::Fetch(std::int64_t now, std::chrono::milliseconds cache_expiration,
                             const Done<NoResult>& done) {
  const auto finish = [&](TaskStatus status, LastFetchStatus last, std::int64_t fetched_at,
                          std::string error) {
    {
      // The lock ends before the callback runs, so a callback can call Info() without deadlock and
      // sees the new status.
      std::lock_guard lock(info_mutex_);
      info_.last_fetch_status = last;
      // A failure keeps the time of the last success; the 0 passed by the failing paths is not
      // stored.
      if (last == LastFetchStatus::kSuccess) info_.fetch_time_ms = fetched_at;
    }
    if (done) done(TaskResult<NoResult>{status, {}, std::move(error)});
  };
  if (config_.fetch_times_out) {
    finish(TaskStatus::kCanceled, LastFetchStatus::kFailure, 0, "the fetch timed out");
    return;
  }
  if (std::optional<CachedFetch> cached = Store().LoadFetch()) {
    // A stored time from far past or future saturates, so the copy reads as expired or unusable.
    const std::int64_t age = engine::SaturatingSub(now, cached->fetched_at_ms);
    // With an expiration of 1000 ms, a copy aged 999 is served and one aged 1000 is not, so an
    // expiration of 0 bypasses the copy. A negative age means the clock now reads earlier than at
    // the stored fetch.
    if (age >= 0 && age < cache_expiration.count()) {
      RemoteConfigFileRead read = ParseRemoteValues(cached->values_json);
      if (read.status == RemoteConfigFileRead::Status::kOk) {
        engine::Log::Info("Remote config served from the fetch of " +
                          FormatMillis(cached->fetched_at_ms));
        values_.SetFetched(std::move(read.values));
        // Reports the stored time and does not save the copy again, so serving it does not extend
        // its life.
        finish(TaskStatus::kRanToCompletion, LastFetchStatus::kSuccess, cached->fetched_at_ms, {});
        return;
      }
      // A damaged cached copy is simply not a cache: fetch afresh.
    }
  }
  const auto file =
      config_.data_dir.empty() ? std::filesystem::path() : config_.data_dir / kRemoteConfigFileName;
  RemoteConfigFileRead read = file.empty() ? RemoteConfigFileRead{} : ReadRemoteConfigFile(file);
  // Only kInvalid fails the fetch. It returns before anything is saved or set, so the stored copy
  // and earlier fetched values stay as they were.
  if (read.status == RemoteConfigFileRead::Status::kInvalid) {
    engine::Log::Warning("Remote config file " + file.string() + " is " + read.reason +
                         "; the fetch failed and defaults stay in use");
    finish(TaskStatus::kFaulted, LastFetchStatus::kFailure, 0, read.reason);
    return;
  }
  // Must come before the move below, which gives the values away.
  Store().SaveFetch(CachedFetch{now, SerializeRemoteValues(read.values)});
  values_.SetFetched(std::move(read.values));
  finish(TaskStatus::kRanToCompletion, LastFetchStatus::kSuccess, now, {});
}

ConfigInfo AnalyticsService::Info() const {
  std::lock_guard lock(info_mutex_);
  return info_;
}

// Goes through the same queue as fetches, so it works on what an earlier queued fetch left behind.
void AnalyticsService::ActivateAsync(Done<bool> done) {
  worker_.Post([this, done = std::move(done)] {
    TaskResult<bool> result;
    result.result = values_.Activate();
    if (done) done(result);
  });
}

// Looks in memory, then in the store, and only then makes a token and saves it. An empty stored
// text counts as none. If the save fails, the new token still holds for this run.
const std::string& AnalyticsService::Token() {
  if (token_.empty()) {
    if (std::optional<std::string> stored = Store().LoadToken(); stored && !stored->empty()) {
      token_ = std::move(*stored);
    } else {
      token_ = NewRegistrationToken();
      Store().SaveToken(token_);
    }
  }
  return token_;
}

// The listener is called once and not kept. Token() is evaluated inside the task because it may
// open the store.
void AnalyticsService::AddTokenReceivedListener(TokenListener listener) {
  if (!listener) return;
  worker_.Post(
      [this, listener = std::move(listener)] { listener(*this, TokenReceivedEventArgs{Token()}); });
}

void AnalyticsService::AddMessageReceivedListener(MessageListener listener) {
  if (!listener) return;
  std::lock_guard lock(listeners_mutex_);
  message_listeners_.push_back(std::move(listener));
}

void AnalyticsService::DeliverMessage(FirebaseMessage message) {
  worker_.Post([this, message = std::move(message)] {
    std::vector<MessageListener> listeners;
    {
      // Calling a copy with the lock released lets a listener add another without deadlock or
      // disturbing the loop; the newcomer starts with the next message.
      std::lock_guard lock(listeners_mutex_);
      listeners = message_listeners_;
    }
    const MessageReceivedEventArgs args{message};
    for (const MessageListener& listener : listeners) listener(*this, args);
  });
}

}  // namespace platform
