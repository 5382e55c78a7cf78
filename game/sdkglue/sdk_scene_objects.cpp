/*
 * Builds a small object tree: one "SDK" holder with a child for each SDK component. RateUsPanel
 * later finds the review controller by its type, not by its place in this tree.
 */
#include "game/sdkglue/sdk_scene_objects.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/sdkglue/sdk_initializer.h"
#include "sdk/foundation/sdk_host.h"
#include "sdk/foundation/store/in_app_review_controller.h"
#include "sdk/foundation/velmor_sdk.h"

namespace inkway {

engine::GameObject* CreateSdkObjects(engine::Engine& engine, engine::GameObject* parent) {
  // Checked before anything is created, so an unbound host leaves no empty "SDK" object behind.
  // Callers must be ready for null.
  if (!VelmorFoundation::SdkHost::IsBound()) {
    engine::Log::Warning("The SDK host is not bound; the scene runs without the SDK");
    return nullptr;
  }
  engine::GameObject* sdk = engine.CreateObject("SDK", parent);
  engine.CreateObject("VelmorSDK", sdk)->AddComponent<VelmorFoundation::VelmorSDK>();
  engine.CreateObject("SDKInitializer", sdk)->AddComponent<SDKInitializer>();
  // The store review the rate-us panel starts after four or five stars.
  engine.CreateObject("InAppReviewController", sdk)
      ->AddComponent<VelmorFoundation::InAppReviewController>();
  return sdk;
}

}  // namespace inkway
