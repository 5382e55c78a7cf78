#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service_config.h"
#include "platform/analytics/analytics_types.h"
#include "platform/analytics/remote_config_values.h"
#include "platform/analytics/service_worker.h"

namespace engine {
class Clock;
}

namespace platform {

class AnalyticsStore;

// Stand-in for the outside analytics / remote-config / messaging / crash-report service, with
// the call shape of its SDK: asynchronous calls complete on the service's own worker thread
// and report through the callback given with the call; getting back to the main thread is the
// caller's business. Events, user properties, the last fetch and the registration token are
// kept in analytics.sqlite in the data dir; remote values come from remote_config.json there.
// Every call is safe from any thread. The registration token is never written to the log.
class AnalyticsService {
 public:
  template <class T>
  using Done = std::function<void(const TaskResult<T>&)>;
  using TokenListener =
      std::function<void(AnalyticsService& sender, const TokenReceivedEventArgs&)>;
  using MessageListener =
      std::function<void(AnalyticsService& sender, const MessageReceivedEventArgs&)>;

  // The clock stamps events and fetches; it must outlive the service.
  AnalyticsService(AnalyticsServiceConfig config, const engine::Clock& clock);
  // Shutdown().
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // App and crash reports.
  void SetCrashlyticsCollectionEnabled(bool enabled) { crash_collection_.store(enabled); }
  bool IsCrashlyticsCollectionEnabled() const { return crash_collection_.load(); }
  void CheckAndFixDependenciesAsync(Done<DependencyStatus> done);
  const std::string& DefaultAppName() const { return app_name_; }

  // Analytics. Both are written in the order they were called.
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  void SetUserProperty(const std::string& name, const std::string& value);

  // Remote config.
  void SetDefaultsAsync(RemoteValueMap defaults, Done<NoResult> done);
  // Values fetched less than `cache_expiration` ago are served from the stored copy without
  // reading remote_config.json again. A file that is not a JSON object fails the fetch.
  void FetchAsync(std::chrono::milliseconds cache_expiration, Done<NoResult> done);
  ConfigInfo Info() const;
  // Makes the fetched values active; the result is false when there was nothing new.
  void ActivateAsync(Done<bool> done);
  RemoteRead<bool> ReadBool(const std::string& key) const { return values_.ReadBool(key); }
  RemoteRead<std::int64_t> ReadLong(const std::string& key) const { return values_.ReadLong(key); }
  RemoteRead<double> ReadDouble(const std::string& key) const { return values_.ReadDouble(key); }
  RemoteRead<std::string> ReadString(const std::string& key) const {
    return values_.ReadString(key);
  }
  bool GetBoolean(const std::string& key) const { return ReadBool(key).value; }
  std::int64_t GetLong(const std::string& key) const { return ReadLong(key).value; }
  double GetDouble(const std::string& key) const { return ReadDouble(key).value; }
  std::string GetString(const std::string& key) const { return ReadString(key).value; }

  // Messaging. A token listener receives the registration token (generated once, then kept in
  // the store) soon after it subscribes; message listeners receive every delivered message.
  void AddTokenReceivedListener(TokenListener listener);
  void AddMessageReceivedListener(MessageListener listener);
  // A push message arriving from the service (dev tools and tests send them).
  void DeliverMessage(FirebaseMessage message);

  // Worker control: Flush waits until every queued call has completed (thread mode) or runs
  // them (manual mode); RunPending runs queued calls in manual mode.
  void Flush() { worker_.Flush(); }
  // Finishes every queued write and callback (including calls those callbacks make), then
  // stops the worker; later calls are dropped. Lets an owner stop callbacks before it goes.
  void Shutdown() { worker_.Stop(); }
  int RunPending() { return worker_.RunPending(); }
  WorkerMode workerMode() const { return worker_.mode(); }
  // Called on the worker after each event ("event:<name>") or user property
  // ("property:<name>") is stored, in storing order; lets tests see the order across tables.
  // Set before the first call that writes.
  void SetWriteObserver(std::function<void(const std::string&)> observer) {
    write_observer_ = std::move(observer);
  }

 private:
  // Worker-thread steps.
  AnalyticsStore& Store();
  void Fetch(std::int64_t now, std::chrono::milliseconds cache_expiration,
             const Done<NoResult>& done);
  const std::string& Token();

  const AnalyticsServiceConfig config_;
  const engine::Clock& clock_;
  const std::string app_name_ = "[DEFAULT]";
  std::atomic<bool> crash_collection_{false};
  RemoteConfigValues values_;

  mutable std::mutex info_mutex_;
  ConfigInfo info_;

  std::mutex listeners_mutex_;
  std::vector<MessageListener> message_listeners_;

  // Owned by the worker thread once the service is running.
  std::unique_ptr<AnalyticsStore> store_;
  std::string token_;
  std::function<void(const std::string&)> write_observer_;

  ServiceWorker worker_;  // last: stopped first, while everything its tasks use still exists
};

}  // namespace platform
