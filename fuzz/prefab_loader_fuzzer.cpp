// Level and prefab files: any text is loaded or refused with errors, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefab/engine_components.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"
#include "game/game_components.h"

namespace {

const engine::TypeRegistry& Types() {
  // Built on first use and shared by all inputs, so registration is paid for once and not on each
  // run.
  static const std::unique_ptr<engine::TypeRegistry> types = [] {
    auto registry = std::make_unique<engine::TypeRegistry>();
    engine::RegisterEngineComponents(*registry);
    inkway::RegisterGameComponents(*registry);
    return registry;
  }();
  return *types;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  // Fills the registry before the first input, so its cost is not counted against that input.
  Types();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::PrefabLoader loader(Types());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::PrefabLoadResult result = loader.Parse(text, "fuzz.json");
  // The two ways to tell success must agree: a refusal without an error, or a success with one,
  // traps, which the fuzzer reports as a crash.
  if (result.ok() != result.errors.empty()) __builtin_trap();
  return 0;
}
