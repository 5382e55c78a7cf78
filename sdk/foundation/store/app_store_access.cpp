/*
 * Looks the store service up in the bound engine and adds one only when the lookup finds none. An
 * unbound host aborts before either step.
 */
#include "sdk/foundation/store/app_store_access.h"

#include "engine/core/engine.h"
#include "platform/store/app_store_service.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation {

platform::AppStoreService& AppStore() {
  engine::Engine& engine = SdkHost::engine();
  if (auto* store = engine.service<platform::AppStoreService>()) return *store;
  platform::AppStoreServiceConfig config;
  config.data_dir = SdkHost::dataDir();
  return engine.AddService(std::make_unique<platform::AppStoreService>(config));
}

}  // namespace VelmorFoundation
