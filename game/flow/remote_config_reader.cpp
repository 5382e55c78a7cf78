#include "game/flow/remote_config_reader.h"

#include <string>

#include "engine/core/log.h"

namespace inkway {

int ReadRemoteConfigInt(std::string_view key) {
  if (key == "alert_text_show_time") return 3;
  if (key == "duration_sleep_game") return 10;
  engine::Log::Warning("No remote config default for " + std::string(key));
  return 0;
}

}  // namespace inkway
