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

// A declared default read as the asked kind, the one reading both the wrapper (before fetched
// values are active) and a game without a bound SDK use: a key that is not declared reads 0,
// false or ""; a default with no reading of the asked kind logs the key and reads the same.
bool DefaultBool(const RemoteConfigDefaults& defaults, const std::string& key);
std::int64_t DefaultLong(const RemoteConfigDefaults& defaults, const std::string& key);
double DefaultDouble(const RemoteConfigDefaults& defaults, const std::string& key);
std::string DefaultString(const RemoteConfigDefaults& defaults, const std::string& key);

}  // namespace VelmorFoundation::Firebase
