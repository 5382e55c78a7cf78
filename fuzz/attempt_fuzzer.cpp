// Recorded attempt files (inkway --replay, inkway-level check): any text is an attempt or
// refused with a reason; an accepted one is written and read back to the same attempt.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/replay/attempt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto attempt = inkway::AttemptFromJson(text, &why);
  if (!attempt) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = inkway::AttemptToJson(*attempt);
  const auto again = inkway::AttemptFromJson(written, &why);
  if (!again || inkway::AttemptToJson(*again) != written) __builtin_trap();
  return 0;
}
