/*
 * Reads an integer setting through RemoteConfigManager when its header is found at build time, and
 * from fixed values otherwise.
 */
#include "game/flow/remote_config_reader.h"

#include <string>

#include "engine/core/log.h"

#if __has_include("game/sdkglue/remote_config_manager.h")
#include "game/sdkglue/remote_config_manager.h"
#define INKWAY_HAS_REMOTE_CONFIG 1
#endif

namespace inkway {

int ReadRemoteConfigInt(std::string_view key) {
#ifdef INKWAY_HAS_REMOTE_CONFIG
  return static_cast<int>(RemoteConfigManager::GetLong(std::string(key)));
#else
  // These two keys answer silently; any other logs a warning and gives 0.
  if (key == "alert_text_show_time") return 3;
  if (key == "duration_sleep_game") return 10;
  engine::Log::Warning("No remote config default for " + std::string(key));
  return 0;
#endif
}

}  // namespace inkway
