// --script files: any text is a script of events in frame order or one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/pointer_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = engine::ParsePointerScript(text, "fuzz.json", &error);
  if (!script) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (std::size_t i = 1; i < script->events.size(); ++i) {
    if (script->events[i - 1].frame > script->events[i].frame) __builtin_trap();
  }
  return 0;
}
