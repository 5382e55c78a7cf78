// Values read back from the stores: date-times kept as text, owned-id lists, 64-bit times and
// any text that reaches the log. None may overflow, crash or forge a log line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "game/shop/owned_id_list.h"
#include "sdk/foundation/prefs/stored_date_time.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const engine::ManualClock clock(1'767'225'600'000, 60);

  if (const auto parsed = VelmorFoundation::ParseStoredDateTime(text, clock)) {
    VelmorFoundation::ToUnixMillis(*parsed, clock);
    VelmorFoundation::FormatStoredDateTime(*parsed, clock);
  }
  inkway::OwnedIdList::Parse(text, "owned");

  std::int64_t millis = 0;
  std::int32_t offset = 0;
  if (size >= sizeof millis + sizeof offset) {
    std::memcpy(&millis, data, sizeof millis);
    std::memcpy(&offset, data + sizeof millis, sizeof offset);
    const engine::DateTime dt = engine::DateTimeFromUnixMillis(millis, offset % (24 * 60), true);
    engine::UnixMillisFromDateTime(dt, offset % (24 * 60));
    engine::FormatIso8601(dt, offset % (24 * 60));
    VelmorFoundation::DateTimeFromBinary(millis, clock);
  }

  const std::string line = engine::LogSafeText(text);
  if (line.find('\n') != std::string::npos || line.size() > engine::kMaxLogLineBytes + 32)
    __builtin_trap();
  return 0;
}
