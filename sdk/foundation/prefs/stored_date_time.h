#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace engine {
class Clock;
}

namespace VelmorFoundation {

// The stored date-time form: a signed 64-bit integer whose bits 0-61 count 100-ns ticks since
// 0001-01-01 00:00 and whose bits 62-63 give the kind (01 UTC, 1x local, 00 unspecified). A local
// time is stored as its UTC ticks with bit 63 set, so its decimal text is negative; it reads back
// in the device's current time zone. The clock supplies that zone.
std::int64_t DateTimeToBinary(const engine::DateTime& value, const engine::Clock& clock);
// Null for a value no date-time encodes to (ticks beyond 9999-12-31).
std::optional<engine::DateTime> DateTimeFromBinary(std::int64_t data, const engine::Clock& clock);

std::string FormatStoredDateTime(const engine::DateTime& value, const engine::Clock& clock);
// Null unless the whole text is a decimal 64-bit integer that decodes to a date-time.
std::optional<engine::DateTime> ParseStoredDateTime(std::string_view text,
                                                    const engine::Clock& clock);

// Milliseconds since 1970 (UTC) of a date-time of either kind.
std::int64_t ToUnixMillis(const engine::DateTime& value, const engine::Clock& clock);

}  // namespace VelmorFoundation
