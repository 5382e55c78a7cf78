#include "app/sandbox_registry.h"

namespace inkway {

// Scenarios are added here as the game's pieces land.
void RegisterBuiltinSandboxes(SandboxRegistry&) {}

}  // namespace inkway
