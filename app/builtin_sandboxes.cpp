/*
 * Fills the caller's registry with the scenarios that --sandbox can list and start. Each entry
 * ties a name and a one-line description to the function that builds its scene; the ad scenarios
 * are added by a function of their own.
 */
#include "app/sandbox_registry.h"
#include "app/sandbox_scenes.h"

namespace inkway {

void RegisterBuiltinSandboxes(SandboxRegistry& registry) {
  registry.RegisterSandbox("car_slope", "A car on wheel-joint motors drives up a slope",
                           BuildCarSlopeSandbox);
  registry.RegisterSandbox("falling_line", "A drawn line body falls onto the ground",
                           BuildFallingLineSandbox);
  registry.RegisterSandbox("triggers", "Balls light up trigger zones while passing through",
                           BuildTriggersSandbox);
  registry.RegisterSandbox("ui_test", "A click-counting button and a slider filling a bar",
                           BuildUiTestSandbox);
  RegisterAdSandboxes(registry);
}

}  // namespace inkway
