#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/analytics_types.h"

namespace platform {

// The general value conversions remote-config reads use when a value is held in another type
// than the one asked for. Each returns nullopt when the value has no such reading (a text that
// is not a number, a real outside the 64-bit range); callers then log and fall back.

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); nullopt for NaN, infinities
// and values outside the 64-bit range.
std::optional<std::int64_t> RoundHalfToEven(double value);

std::optional<bool> ConvertToBool(const RemoteValue& value);  // texts "true"/"false", any case
std::optional<std::int64_t> ConvertToLong(const RemoteValue& value);  // texts must be integers
std::optional<double> ConvertToDouble(const RemoteValue& value);
// Only a text is a string; other kinds have no string reading.
std::optional<std::string> ConvertToString(const RemoteValue& value);

// "bool", "long", "double" or "string": the kind held, for log lines.
const char* RemoteValueKindName(const RemoteValue& value);

}  // namespace platform
