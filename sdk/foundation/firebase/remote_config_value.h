#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/analytics/analytics_types.h"

namespace VelmorFoundation::Firebase {

using RemoteConfigValue = platform::RemoteValue;  // bool, 64-bit integer, double or string
using RemoteConfigDefaults = std::map<std::string, RemoteConfigValue>;

// A value read as the asked kind; nullopt when it has no such reading (a text that is not a
// number, a real outside the 64-bit range).
std::optional<bool> ReadBool(const RemoteConfigValue& value);
std::optional<std::int64_t> ReadLong(const RemoteConfigValue& value);
std::optional<double> ReadDouble(const RemoteConfigValue& value);
std::optional<std::string> ReadString(const RemoteConfigValue& value);

}  // namespace VelmorFoundation::Firebase
