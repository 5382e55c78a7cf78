// remote_config.json and its cached copy in the analytics store: any text is an object of
// values or refused with a reason; an accepted one survives a round trip through the cache.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "platform/analytics/remote_config_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const platform::RemoteConfigFileRead read = platform::ParseRemoteValues(text);
  if (read.status != platform::RemoteConfigFileRead::Status::kOk) {
    if (read.reason.empty()) __builtin_trap();
    return 0;
  }
  const platform::RemoteConfigFileRead again =
      platform::ParseRemoteValues(platform::SerializeRemoteValues(read.values));
  if (again.status != platform::RemoteConfigFileRead::Status::kOk || again.values != read.values)
    __builtin_trap();
  return 0;
}
