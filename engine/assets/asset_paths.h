#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Asset paths come from data files, so they are checked before they touch the disk.

// True for a relative path with no "..", no backslash, no drive and no empty segment.
bool IsSafeAssetPath(std::string_view relative);

// The file `relative` names under `root`; nullopt (and *why) when the path is unsafe or leads
// out of the root, symbolic links included.
std::optional<std::filesystem::path> ResolveAssetPath(const std::filesystem::path& root,
                                                      std::string_view relative, std::string* why);

// The assets folder next to (or above) the running executable: the first "assets" folder
// holding addressables.json found walking up from the executable's directory.
std::optional<std::filesystem::path> FindAssetsRoot();

// Reads a whole regular file; false (and *why) when it is missing, unreadable, not a regular
// file (a directory, FIFO or device) or over max_bytes.
bool ReadTextFile(const std::filesystem::path& file, std::string* out, std::string* why,
                  std::size_t max_bytes = 16u << 20);

}  // namespace engine
