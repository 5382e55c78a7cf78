/*
 * Puts the attribution service behind a lazily created singleton that takes its token and key from
 * the settings asset. Initialize builds the configuration and starts the service, while LogEvent
 * reaches the same service object through Service(), which looks it up in the bound engine and
 * adds it when absent. A deep link receiver has to be set before Initialize, because that is where
 * it is put into the configuration.
 */
#include "sdk/foundation/mmp/mmp_manager.h"

#include "engine/core/engine.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::MMP {

std::atomic<MMPManager*> MMPManager::s_instance{nullptr};
std::mutex MMPManager::s_lockObj;
std::unique_ptr<MMPManager> MMPManager::s_owned;

MMPManager& MMPManager::Instance() {
  // This acquire load pairs with the release store below: a thread that sees the pointer without
  // taking the lock also sees the finished object.
  if (MMPManager* existing = s_instance.load(std::memory_order_acquire)) return *existing;
  std::lock_guard lock(s_lockObj);
  // Another thread may have created the instance while this one waited for the lock. Relaxed order
  // is enough here because the mutex already orders the accesses.
  if (MMPManager* existing = s_instance.load(std::memory_order_relaxed)) return *existing;
  s_owned.reset(new MMPManager());
  s_instance.store(s_owned.get(), std::memory_order_release);
  SdkHost::RegisterReset("MMPManager", &MMPManager::ResetForTests);
  return *s_owned;
}

void MMPManager::ResetForTests() {
  std::lock_guard lock(s_lockObj);
  // The pointer is cleared before the object is destroyed, so the next Instance() call builds a
  // new one instead of returning the old address.
  s_instance.store(nullptr, std::memory_order_release);
  s_owned.reset();
}

std::string MMPManager::AdjustAppToken() const {
  const Config::VelmorAppSettings* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings == nullptr ? std::string() : settings->AndroidAdjustToken;
}

std::string MMPManager::AppsFlyerDevKey() const {
  const Config::VelmorAppSettings* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings == nullptr ? std::string() : settings->AppsFlyerDevKey;
}

std::string MMPManager::AppsFlyerAppId() const {
  return SdkHost::engine().app().ApplicationIdentifier();
}

void MMPManager::DeferredDeepLinkCallback(std::function<void(std::string)> callback) {
  _deferredDeepLinkCallback = std::move(callback);
}

platform::AttributionService& MMPManager::Service() {
  engine::Engine& engine = SdkHost::engine();
  if (auto* service = engine.service<platform::AttributionService>()) return *service;
  platform::AttributionServiceConfig config;
  config.data_dir = SdkHost::dataDir();
  return engine.AddService(
      std::make_unique<platform::AttributionService>(std::move(config), engine.clock()));
}

void MMPManager::Initialize() {
  platform::AttributionConfig config(AdjustAppToken(),
                                     platform::AttributionEnvironment::kProduction,
                                     /*allow_suppress_log_level=*/true);
  config.setLogLevel(platform::AttributionLogLevel::kError);
  // With no receiver set, both deep link settings are left at the configuration's own defaults.
  if (_deferredDeepLinkCallback) {
    config.setLaunchDeferredDeeplink(true);
    config.setDeferredDeeplinkDelegate(_deferredDeepLinkCallback);
  }
  config.setSendInBackground(true);
  Service().Start(std::move(config));
}

void MMPManager::LogEvent(const std::string& eventName) {
  Service().TrackEvent(platform::AttributionEvent(eventName));
}

}  // namespace VelmorFoundation::MMP
