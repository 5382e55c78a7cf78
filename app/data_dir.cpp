/*
 * Picks the data folder from environment variables, falling back step by step to a relative path.
 * It only computes the path and creates nothing on disk.
 */
#include "app/data_dir.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace inkway {

std::filesystem::path DefaultDataDir(const EnvLookup& env) {
  // Unset, empty and relative values all become null and fall through: XDG_DATA_HOME=data with
  // HOME=/home/u gives /home/u/.local/share/inkway.
  const auto absolute = [&](const char* name) -> const char* {
    const char* value = env(name);
    if (value == nullptr || std::string_view(value).empty()) return nullptr;
    return std::filesystem::path(value).is_absolute() ? value : nullptr;
  };
  if (const char* xdg = absolute("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "inkway";
  if (const char* home = absolute("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "inkway";
  }
  engine::Log::Warning("No HOME or XDG_DATA_HOME: keeping data in ./inkway-data");
  return std::filesystem::path("inkway-data");
}

std::filesystem::path DefaultDataDir() {
  return DefaultDataDir([](const char* name) { return std::getenv(name); });
}

}  // namespace inkway
