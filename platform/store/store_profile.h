#pragma once

#include <filesystem>
#include <string_view>

#include "platform/store/store_types.h"

namespace platform {

inline constexpr char kStoreProfileFileName[] = "store_profile.json";

// Reads the profile text. Bad JSON, an unknown field or a value of the wrong type is a warning;
// what is wrong falls back to the default behaviour and the rest still applies.
StoreProfile ParseStoreProfile(std::string_view text);
// The profile in `data_dir`, or the defaults when the file is absent (or data_dir is empty).
StoreProfile LoadStoreProfile(const std::filesystem::path& data_dir);

}  // namespace platform
