#include "sdk/ads/app_open_ad_manager.h"

#include "engine/core/log.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {
namespace {

std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> slot;
  return slot;
}

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance() {
  std::unique_ptr<AppOpenAdManager>& slot = Slot();
  if (!slot) {
    SdkHost::RegisterReset("AppOpenAdManager", [] { Slot().reset(); });
    slot = std::make_unique<AppOpenAdManager>();
  }
  return slot.get();
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> onFinish) {
  ++show_requests_;
  engine::Log::Info("AppOpenAdManager ShowAdIfAvailable: no ad loaded");
  if (onFinish) onFinish();
}

}  // namespace VelmorFoundation::Ads
