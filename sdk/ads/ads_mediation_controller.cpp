#include "sdk/ads/ads_mediation_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {

std::atomic<AdsMediationController*> AdsMediationController::s_instance{nullptr};

AdsMediationController* AdsMediationController::Instance() {
  if (AdsMediationController* existing = s_instance.load(std::memory_order_acquire)) {
    return existing;
  }
  SdkHost::RegisterReset("AdsMediationController",
                         [] { s_instance.store(nullptr, std::memory_order_release); });
  engine::Engine& engine = SdkHost::engine();
  AdsMediationController* controller = engine.FindObjectOfType<AdsMediationController>();
  if (controller == nullptr) {
    controller =
        engine.CreateObject("AdsMediationController")->AddComponent<AdsMediationController>();
  }
  s_instance.store(controller, std::memory_order_release);
  return controller;
}

void AdsMediationController::Awake() {
  // Ad state (what is loaded, when the last fullscreen ad closed) lasts for the whole process.
  engine().DontDestroyOnLoad(&gameObject());
}

void AdsMediationController::OnDestroy() {
  AdsMediationController* self = this;
  s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

}  // namespace VelmorFoundation::Ads
