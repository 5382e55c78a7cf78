#include "game/flow/remote_config_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/sdkglue/remote_config_manager.h"

namespace inkway {

int ReadRemoteConfigInt(std::string_view key) {
  const std::int64_t value = RemoteConfigManager::GetLong(std::string(key));
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace inkway
