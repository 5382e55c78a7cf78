#pragma once

#include <string_view>

namespace inkway {

// Remote-configuration integers the game flow reads at the moment of use ("alert_text_show_time",
// "duration_sleep_game"), through RemoteConfigManager: the declared default until fetched
// values are active, 0 for a key that was never declared. Values outside the int range are
// clamped to it.
int ReadRemoteConfigInt(std::string_view key);

}  // namespace inkway
