/*
 * Obtains both SDK singletons when the component wakes and keeps references to them in its public
 * fields.
 */
#include "sdk/foundation/velmor_sdk.h"

#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"

namespace VelmorFoundation {

void VelmorSDK::Awake() {
  _adsMediationController = Ads::AdsMediationController::Instance();
  _mainThreadDispatcher = Common::VLMMainThreadDispatcher::Instance();
}

}  // namespace VelmorFoundation
