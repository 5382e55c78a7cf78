#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace VelmorFoundation {

namespace Ads {
class AdsMediationController;
}
namespace Common {
class VLMMainThreadDispatcher;
}

// Bootstrap placed in the first scene: makes sure the ads controller and the main-thread
// dispatcher exist. The attribution and analytics services are started by the game side.
class VelmorSDK : public engine::Component {
 public:
  void Awake() override;

  engine::Ref<Ads::AdsMediationController> _adsMediationController;
  engine::Ref<Common::VLMMainThreadDispatcher> _mainThreadDispatcher;
};

}  // namespace VelmorFoundation
