#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// The options the tools share, with the same words in every tool's help.
// --data-dir: the game's data dir (settings, analytics, attempts).
CLI::Option* AddDataDirOption(CLI::App& app, std::string& dir);
// --assets: the assets folder; empty leaves the game's own.
CLI::Option* AddAssetsOption(CLI::App& app, std::string& dir);

// Parses a tool's arguments (the words after its name). On --help or a usage error it writes
// CLI11's text to `out` and `err` and returns the code the tool ends with: 0 for help, 2 for a
// usage error. Nothing when the tool goes on.
std::optional<int> ParseToolArgs(CLI::App& app, const std::vector<std::string>& args,
                                 std::ostream& out, std::ostream& err);

}  // namespace tools
