#pragma once

#include <atomic>

#include "engine/core/component.h"

namespace VelmorFoundation::Ads {

// The SDK's single, long-lived ads object on its own persistent scene object. For now it only
// exists: adapters, consent and the show operations join it as the ads layer is built.
class AdsMediationController : public engine::Component {
 public:
  // Returns the stored controller, else one already in the scene, else a new one on a new
  // object named "AdsMediationController". Main thread, SdkHost bound.
  static AdsMediationController* Instance();

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::atomic<AdsMediationController*> s_instance;
};

}  // namespace VelmorFoundation::Ads
