/*
 * Drives the analytics service from start-up to remote values through a chain of asynchronous
 * steps. Initialize starts the dependency check, whose answer is posted to the main thread, where
 * OnDependenciesChecked marks the manager ready, runs the requests that were waiting and drains
 * the queues. Remote config goes on from there: install defaults, fetch, activate. Atomic flags
 * publish progress across threads, while separate mutexes guard the queues and the defaults map.
 */
#include "sdk/foundation/firebase/firebase_manager.h"

#include <chrono>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Firebase {
namespace {

using platform::DependencyStatus;
using platform::TaskResult;

std::string FormatFetchTime(std::int64_t unix_ms) {
  return engine::FormatIso8601(engine::DateTimeFromUnixMillis(unix_ms, 0, false), 0);
}

}  // namespace

std::atomic<FirebaseManager*> FirebaseManager::s_published{nullptr};
std::unique_ptr<FirebaseManager> FirebaseManager::s_instance;
std::mutex FirebaseManager::s_lockObj;

// Double-checked creation. The release store pairs with the acquire load, so a thread that sees
// the pointer without locking also sees a fully constructed object.
FirebaseManager& FirebaseManager::Instance() {
  if (FirebaseManager* existing = s_published.load(std::memory_order_acquire)) return *existing;
  std::lock_guard lock(s_lockObj);
  if (!s_instance) {
    s_instance.reset(new FirebaseManager());
    s_published.store(s_instance.get(), std::memory_order_release);
    SdkHost::RegisterReset("FirebaseManager", &FirebaseManager::ResetInstance);
  }
  return *s_instance;
}

void FirebaseManager::ResetInstance() {
  // Declared outside the locked block so that the destructor, which flushes and shuts down the
  // service, runs after s_lockObj is released. Callers must not hold on to a reference from
  // Instance() across this.
  std::unique_ptr<FirebaseManager> doomed;
  {
    std::lock_guard lock(s_lockObj);
    s_published.store(nullptr, std::memory_order_release);
    doomed = std::move(s_instance);
  }
}

FirebaseManager::FirebaseManager() : continuations_(std::make_shared<MainThreadContinuations>()) {
  engine::Engine* engine = SdkHost::TryEngine();
  platform::AnalyticsServiceConfig config;
  if (engine != nullptr) {
    if (const auto* configured = engine->service<platform::AnalyticsServiceConfig>()) {
      config = *configured;
    }
  }
  // The host's data folder is only a fallback; a data_dir set in the engine's configuration wins.
  if (config.data_dir.empty()) config.data_dir = SdkHost::dataDir();
  const engine::Clock* clock = engine != nullptr ? &engine->clock() : nullptr;
  if (clock == nullptr) {
    engine::Log::Warning(
        "FirebaseManager created before the SDK host was bound; analytics stay "
        "in memory and the service cannot start");
    // ownClock_ is declared before service_ in the class, so it is destroyed after the service
    // that was given this clock.
    ownClock_ = std::make_unique<engine::SystemClock>();
    clock = ownClock_.get();
  }
  service_ = std::make_unique<platform::AnalyticsService>(config.WithEnvironment(), *clock);
}

FirebaseManager::~FirebaseManager() {
  // A session that ends while the service is still starting would drop what it logged
  // meanwhile: let the dependency check answer and, when the service can take them, hand the
  // queued events and properties over so they land before the store closes.
  if (!isInitialized_ && pump_.get() != nullptr) {
    service_->Flush();
    // Tests this flag rather than isInitialized_, because the continuation that sets
    // isInitialized_ needs a later main-thread pump. The two drains do not check isInitialized_
    // themselves, so they work at this point.
    if (dependenciesAvailable_) {
      LogQueuedEvents();
      SetQueuedProperties();
    }
  }
  // Stop the service's callbacks first: they reach into this object. What they post for the
  // main thread is dropped with the queue.
  service_->Shutdown();
  continuations_->Close();
  if (MainThreadContinuationPump* pump = pump_.get()) pump->engine().Destroy(&pump->gameObject());
}

// Creates the pump once and reuses it afterwards. The scene object is made persistent so a scene
// change does not take the pending continuations' runner with it. False means no engine is bound
// yet, and a later call may still succeed.
bool FirebaseManager::EnsurePump() {
  if (pump_) return true;
  engine::Engine* engine = SdkHost::TryEngine();
  if (engine == nullptr) return false;
  engine::GameObject* object = engine->CreateObject("FirebaseManager");
  engine->DontDestroyOnLoad(object);
  auto* pump = object->AddComponent<MainThreadContinuationPump>();
  pump->SetQueue(continuations_);
  pump_ = pump;
  return true;
}

void FirebaseManager::ContinueOnMainThread(std::function<void()> continuation) {
  continuations_->Post(std::move(continuation));
}

// isInitialized_ turns true only in the main-thread continuation, so a second call made before
// then starts another check; OnDependenciesChecked copes with the extra answer.
void FirebaseManager::Initialize(bool initializeFirebaseMessaging) {
  if (isInitialized_) return;
  if (!EnsurePump()) {
    engine::Log::Error(
        "FirebaseManager cannot start the analytics service before the SDK host "
        "is bound");
    return;
  }
  service_->SetCrashlyticsCollectionEnabled(true);
  service_->CheckAndFixDependenciesAsync(
      [this, initializeFirebaseMessaging](const TaskResult<DependencyStatus>& task) {
        // A task that failed or was cancelled counts as unavailable, and its result is not read.
        const DependencyStatus status = task.status == platform::TaskStatus::kRanToCompletion
                                            ? task.result
                                            : DependencyStatus::kUnavailableOther;
        dependenciesAvailable_ = status == DependencyStatus::kAvailable;
        ContinueOnMainThread([this, status, initializeFirebaseMessaging] {
          OnDependenciesChecked(status, initializeFirebaseMessaging);
        });
      });
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status,
                                            bool initializeFirebaseMessaging) {
  // On failure isInitialized_ stays false, so events and properties keep queueing and Initialize
  // can be called again.
  if (status != DependencyStatus::kAvailable) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::DependencyStatusName(status));
    return;
  }
  // A second check started while the first ran finds the work done.
  if (isInitialized_) return;
  (void)service_->DefaultAppName();
  isInitialized_ = true;
  if (initializeFirebaseMessaging || pendingInitializeFirebaseMessaging_) {
    InternalInitializeFirebaseMessaging();
  }
  if (pendingInitializeFirebaseRemoteConfig_) InternalInitializeFirebaseRemoteConfig();
  LogQueuedEvents();
  SetQueuedProperties();
}

void FirebaseManager::InitializeFirebaseMessaging() {
  if (isInitialized_) {
    InternalInitializeFirebaseMessaging();
  } else {
    pendingInitializeFirebaseMessaging_ = true;
  }
}

void FirebaseManager::InternalInitializeFirebaseMessaging() {
  // Requests can come from both Initialize and InitializeFirebaseMessaging; without this guard the
  // listeners would be added twice and each message logged twice.
  if (firebaseMessagingInitialized_) return;
  firebaseMessagingInitialized_ = true;
  service_->AddTokenReceivedListener(
      [this](platform::AnalyticsService& sender, const platform::TokenReceivedEventArgs& token) {
        OnTokenReceived(sender, token);
      });
  service_->AddMessageReceivedListener(
      [this](platform::AnalyticsService& sender, const platform::MessageReceivedEventArgs& e) {
        OnMessageReceived(sender, e);
      });
}

void FirebaseManager::OnTokenReceived(platform::AnalyticsService&,
                                      const platform::TokenReceivedEventArgs&) {
  // Records that a token arrived; the token identifies the device and stays out of the log.
  engine::Log::Info("Received Registration Token: ");
}

void FirebaseManager::OnMessageReceived(platform::AnalyticsService&,
                                        const platform::MessageReceivedEventArgs& e) {
  engine::Log::Info("Received a new message from: " + e.message.from);
}

// Writes into the caller's own map: one passed with mrec_enabled = false comes back with true, and
// the stored copy says the same.
void FirebaseManager::InitializeFirebaseRemoteConfig(RemoteConfigDefaults& defaultValues) {
  engine::Engine* engine = SdkHost::TryEngine();
  defaultValues["collapsible_banner_enabled"] = true;
  defaultValues["collapsible_banner_fallback_enabled"] = true;
  defaultValues["mrec_enabled"] = true;
  defaultValues["collapsible_banner_interval"] = std::int64_t{120};
  defaultValues["vlm_latest_version"] = engine != nullptr ? engine->app().Version() : std::string();
  {
    std::lock_guard lock(defaultsMutex_);
    // Stored before the readiness test below, so lookups can answer from these defaults while the
    // service is still starting.
    defaultRemoteConfigValues_ = defaultValues;
  }
  if (isInitialized_) {
    InternalInitializeFirebaseRemoteConfig();
  } else {
    pendingInitializeFirebaseRemoteConfig_ = true;
  }
}

void FirebaseManager::InitializeFirebaseRemoteConfig(RemoteConfigDefaults&& defaultValues) {
  // The named parameter is an lvalue here, so this picks the other overload instead of calling
  // itself.
  InitializeFirebaseRemoteConfig(defaultValues);
}

void FirebaseManager::InternalInitializeFirebaseRemoteConfig() {
  RemoteConfigDefaults defaults;
  {
    std::lock_guard lock(defaultsMutex_);
    // Works on a copy: the service call runs without the lock, and the member stays intact for
    // lookups made before the defaults are installed.
    defaults = defaultRemoteConfigValues_;
  }
  service_->SetDefaultsAsync(std::move(defaults), [this](const TaskResult<platform::NoResult>&) {
    // On the service's completion thread, as the service SDK's plain continuation runs.
    isRemoteConfigReady_ = true;
    FetchRCDataAsync();
  });
}

void FirebaseManager::FetchRCDataAsync() {
  // The expiration is 10 * 60 * 1000 = 600,000 ms, or ten minutes.
  service_->FetchAsync(std::chrono::milliseconds(kFetchCacheExpirationMs),
                       [this](const TaskResult<platform::NoResult>& fetchTask) {
                         // Captures the task by value because the posted work runs after this
                         // callback, and the reference it was given, are gone.
                         ContinueOnMainThread([this, fetchTask] { ActivateRCAsync(fetchTask); });
                       });
}

void FirebaseManager::ActivateRCAsync(const TaskResult<platform::NoResult>& fetchTask) {
  const platform::ConfigInfo info = service_->Info();
  // Completion alone is not enough; the service must also report the last fetch as successful.
  // Otherwise the error flag is set and nothing is activated.
  if (fetchTask.IsCompleted() && info.last_fetch_status == platform::LastFetchStatus::kSuccess) {
    // The activation's result is not examined, so isRemoteConfigFetched_ means that the step
    // finished, not that any value changed.
    service_->ActivateAsync([this](const TaskResult<bool>&) {
      ContinueOnMainThread([this] {
        isRemoteConfigFetched_ = true;
        engine::Log::Info("Remote data loaded and ready for use. Last fetch time " +
                          FormatFetchTime(service_->Info().fetch_time_ms) + ".");
      });
    });
    return;
  }
  if (!fetchTask.IsCompleted()) {
    engine::Log::Error("Firebase Remote Config Retrieval hasn't finished.");
  }
  isRemoteConfigFetchError_ = true;
}

// The four typed lookups share this pattern: the atomic flag, set on the service's thread,
// switches them from the local map to the service. The lock is needed only for the map.
bool FirebaseManager::GetRCBoolValue(const std::string& key) const {
  if (isRemoteConfigReady_) return service_->GetBoolean(key);
  std::lock_guard lock(defaultsMutex_);
  return DefaultBool(defaultRemoteConfigValues_, key);
}

std::string FirebaseManager::GetRCStringValue(const std::string& key) const {
  if (isRemoteConfigReady_) return service_->GetString(key);
  std::lock_guard lock(defaultsMutex_);
  return DefaultString(defaultRemoteConfigValues_, key);
}

std::int64_t FirebaseManager::GetRCLongValue(const std::string& key) const {
  if (isRemoteConfigReady_) return service_->GetLong(key);
  std::lock_guard lock(defaultsMutex_);
  return DefaultLong(defaultRemoteConfigValues_, key);
}

double FirebaseManager::GetRCDoubleValue(const std::string& key) const {
  if (isRemoteConfigReady_) return service_->GetDouble(key);
  std::lock_guard lock(defaultsMutex_);
  return DefaultDouble(defaultRemoteConfigValues_, key);
}

bool FirebaseManager::QueueingEvents() const {
  // Until the drain after start-up has emptied the queue, new entries line up behind it.
  return !isInitialized_ || !queuedEvents.empty();
}

void FirebaseManager::LogFirebaseEvent(const std::string& eventName,
                                       std::vector<Parameter> parameters) {
  // Held through the direct send as well, so an event cannot slip past the queue while it drains.
  // The mutex is not recursive, so nothing called under it may log an event or set a property
  // through this class.
  std::lock_guard lock(queueMutex_);
  if (QueueingEvents()) {
    queuedEvents.emplace_back(eventName, std::move(parameters));
    return;
  }
  service_->LogEvent(eventName, parameters);
}

void FirebaseManager::SetFirebaseProperty(const std::string& name, const std::string& value) {
  std::lock_guard lock(queueMutex_);
  // Events drain before properties, so the event queue can be empty while older properties still
  // wait. If level=1 were queued and level=2 went straight out, the later drain would set level
  // back to 1.
  if (QueueingEvents() || !queuedProperties.empty()) {
    queuedProperties.emplace_back(name, value);
    return;
  }
  service_->SetUserProperty(name, value);
}

void FirebaseManager::LogQueuedEvents() {
  std::lock_guard lock(queueMutex_);
  while (!queuedEvents.empty()) {
    // The reference points into the deque, so the entry is popped only after the service call has
    // used it.
    const FirebaseEvent& event = queuedEvents.front();
    service_->LogEvent(event.EventName(), event.Parameters());
    queuedEvents.pop_front();
  }
}

void FirebaseManager::SetQueuedProperties() {
  std::lock_guard lock(queueMutex_);
  while (!queuedProperties.empty()) {
    const FirebaseProperty& property = queuedProperties.front();
    service_->SetUserProperty(property.Name(), property.Value());
    queuedProperties.pop_front();
  }
}

}  // namespace VelmorFoundation::Firebase
