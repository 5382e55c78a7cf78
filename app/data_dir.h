#pragma once

#include <filesystem>
#include <functional>

namespace inkway {

// Reads an environment variable; nullptr when unset. Injected so tests decide.
using EnvLookup = std::function<const char*(const char*)>;

// The per-user data dir: $XDG_DATA_HOME/inkway, else ~/.local/share/inkway. XDG_DATA_HOME is
// used only when absolute (relative values are to be ignored). With no HOME either, falls back
// to "inkway-data" in the working directory, with a warning.
std::filesystem::path DefaultDataDir(const EnvLookup& env);
std::filesystem::path DefaultDataDir();  // from the process environment

}  // namespace inkway
