#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "platform/analytics/analytics_service.h"
#include "sdk/foundation/firebase/firebase_event.h"
#include "sdk/foundation/firebase/main_thread_continuations.h"
#include "sdk/foundation/firebase/remote_config_value.h"

namespace engine {
class Clock;
}

namespace VelmorFoundation::Firebase {

// The one place the app talks to the analytics / remote-config / messaging service. It starts
// the service once, keeps events and user properties that arrive before the service is ready
// and sends them in arrival order afterwards, installs the remote-config defaults, fetches and
// activates remote values once per app start, and answers typed lookups with fallbacks.
//
// Main thread, except LogFirebaseEvent / SetFirebaseProperty (any thread) and the Is... flags.
// Continuations of the service's calls come back to the main thread through a pump on a
// persistent scene object, except the one after installing defaults, which only marks the
// defaults ready and starts the fetch on the service's own thread.
class FirebaseManager {
 public:
  // Cache expiration of the fetch: values fetched less than this ago come from the cache.
  static constexpr std::int64_t kFetchCacheExpirationMs = std::int64_t{10} * 60 * 1000;

  // The single instance, created on first use (under a static lock, checked again inside it).
  // Needs SdkHost bound to reach the engine's clock, data dir and scene.
  static FirebaseManager& Instance();
  // Drops the instance (registered with SdkHost::ResetForTests).
  static void ResetInstance();
  ~FirebaseManager();
  FirebaseManager(const FirebaseManager&) = delete;
  FirebaseManager& operator=(const FirebaseManager&) = delete;

  bool IsInitialized() const { return isInitialized_.load(); }
  bool IsRemoteConfigFetched() const { return isRemoteConfigFetched_.load(); }
  bool IsRemoteConfigFetchError() const { return isRemoteConfigFetchError_.load(); }

  // Starts the service (once); messaging too when asked or requested earlier.
  void Initialize(bool initializeFirebaseMessaging);
  // Installs the push-message handlers now when the service is ready, else once it is.
  void InitializeFirebaseMessaging();
  // Adds the SDK's own defaults to the map (overwriting the caller's value on a shared key),
  // keeps it, and installs it and starts the fetch once the service is ready.
  void InitializeFirebaseRemoteConfig(RemoteConfigDefaults& defaultValues);
  void InitializeFirebaseRemoteConfig(RemoteConfigDefaults&& defaultValues);

  // The service's current value once the defaults are installed; before that the defaults
  // map's value converted (reals to the nearest integer, halves to even); else false, "", 0.
  bool GetRCBoolValue(const std::string& key) const;
  std::string GetRCStringValue(const std::string& key) const;
  std::int64_t GetRCLongValue(const std::string& key) const;
  double GetRCDoubleValue(const std::string& key) const;

  void LogFirebaseEvent(const std::string& eventName, std::vector<Parameter> parameters);
  void SetFirebaseProperty(const std::string& name, const std::string& value);
  void LogQueuedEvents();
  void SetQueuedProperties();

  // The service behind the wrapper (tests pump or flush it; dev tools deliver messages).
  platform::AnalyticsService& service() { return *service_; }

 private:
  FirebaseManager();

  void OnDependenciesChecked(platform::DependencyStatus status, bool initializeFirebaseMessaging);
  void InternalInitializeFirebaseMessaging();
  void InternalInitializeFirebaseRemoteConfig();
  void FetchRCDataAsync();
  void ActivateRCAsync(const platform::TaskResult<platform::NoResult>& fetchTask);
  void OnTokenReceived(platform::AnalyticsService& sender,
                       const platform::TokenReceivedEventArgs& token);
  void OnMessageReceived(platform::AnalyticsService& sender,
                         const platform::MessageReceivedEventArgs& e);
  // Continuations of service calls: any thread posts, the pump runs them on the main thread.
  void ContinueOnMainThread(std::function<void()> continuation);
  bool EnsurePump();
  bool QueueingEvents() const;  // caller holds queueMutex_

  static std::atomic<FirebaseManager*> s_published;  // lock-free first check
  static std::unique_ptr<FirebaseManager> s_instance;
  static std::mutex s_lockObj;

  std::atomic<bool> isInitialized_{false};
  // Set on the service's thread when the dependency check answers "available", before its
  // continuation waits for the main thread.
  std::atomic<bool> dependenciesAvailable_{false};
  bool pendingInitializeFirebaseMessaging_ = false;
  bool firebaseMessagingInitialized_ = false;
  RemoteConfigDefaults defaultRemoteConfigValues_;
  bool pendingInitializeFirebaseRemoteConfig_ = false;
  std::atomic<bool> isRemoteConfigReady_{false};
  std::atomic<bool> isRemoteConfigFetched_{false};
  std::atomic<bool> isRemoteConfigFetchError_{false};
  std::deque<FirebaseEvent> queuedEvents;
  std::deque<FirebaseProperty> queuedProperties;

  // Events may be logged from ad callbacks on other threads: the queues, and the choice
  // between queueing and sending, are guarded so a drain never interleaves with a new entry.
  mutable std::mutex queueMutex_;
  mutable std::mutex defaultsMutex_;
  std::unique_ptr<engine::Clock> ownClock_;  // only when no engine was bound
  std::shared_ptr<MainThreadContinuations> continuations_;
  engine::Ref<MainThreadContinuationPump> pump_;
  std::unique_ptr<platform::AnalyticsService> service_;
};

}  // namespace VelmorFoundation::Firebase
