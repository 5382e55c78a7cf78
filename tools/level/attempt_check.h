#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/attempt_replay.h"

namespace tools::level {

// One recorded attempt played again, or why its file could not be read.
struct AttemptCheck {
  std::filesystem::path file;
  std::optional<inkway::ReplayReport> report;
  std::string error;  // "FILE: why", when it could not be read

  bool same() const { return report && report->same; }
  // "FILE: level 3: win 2.14 s (step 107), as recorded", or "FILE: why it cannot be read".
  std::string ToString() const;
};

// The attempt files `paths` name: a file as it is, a folder's *.json files in name order (its
// subfolders are not searched). A path that is neither gives nullopt with *why.
std::optional<std::vector<std::filesystem::path>> AttemptFiles(
    const std::vector<std::filesystem::path>& paths, std::string* why);

// Plays each attempt file again on a fresh game from `assets_root`, calling `each` as every
// one finishes.
std::vector<AttemptCheck> CheckAttempts(const std::filesystem::path& assets_root,
                                        const std::vector<std::filesystem::path>& files,
                                        const std::function<void(const AttemptCheck&)>& each = {});

}  // namespace tools::level
