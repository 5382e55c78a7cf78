#pragma once

#include <string_view>

namespace inkway {

// Remote-configuration integers the game flow reads at the moment of use. Until the game's
// remote-config glue is wired in, these are the local defaults ("alert_text_show_time" 3,
// "duration_sleep_game" 10); an unknown key reads 0 with a warning.
int ReadRemoteConfigInt(std::string_view key);

}  // namespace inkway
