/*
 * Derives elapsed time from a UTC timestamp kept in the SDK's stored settings. Update overwrites
 * that timestamp on each call while isStartCount is set, and StartCount subtracts it from the
 * present time. StartCount therefore has to run before the first such Update to see the gap since
 * the previous run; it does not set isStartCount itself.
 */
#include "sdk/foundation/prefs/real_time_count.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "sdk/foundation/prefs/sdk_player_prefs.h"

namespace VelmorFoundation {

std::optional<engine::DateTime> RealTimeCount::ParseUtcText(std::string_view text) {
  // A text such as 2026-01-01T00:00:00.000Z has 24 characters, with the Z at index 23.
  if (text.size() != 24 || text[23] != 'Z') return std::nullopt;
  const std::string s(text);
  engine::DateTime dt;
  char t = 0, dot = 0;
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c%3d", &dt.year, &dt.month,
                            &dt.day, &t, &dt.hour, &dt.minute, &dt.second, &dot, &dt.millisecond);
  if (n != 9 || t != 'T' || dot != '.') return std::nullopt;
  // The negative checks matter because %2d also accepts a sign: "-1" fills a two-character field
  // and scans as a number.
  if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31 || dt.hour > 23 ||
      dt.minute > 59 || dt.second > 59 || dt.hour < 0 || dt.minute < 0 || dt.second < 0 ||
      dt.millisecond < 0) {
    return std::nullopt;
  }
  return dt;
}

void RealTimeCount::StartCount() {
  const engine::Clock& clock = engine().clock();
  currentTimeAndDate = clock.UtcNow();
  const std::string stored = SDKPlayerPrefs::GetString(kLastSavedKey, "");
  const std::optional<engine::DateTime> last = ParseUtcText(stored);
  lastSavedTimeAndDate = last.value_or(currentTimeAndDate);
  // Negative when the device clock now reads earlier than the stored time.
  timeDifference =
      std::chrono::milliseconds(engine::UnixMillisFromDateTime(currentTimeAndDate, 0) -
                                engine::UnixMillisFromDateTime(lastSavedTimeAndDate, 0));
}

void RealTimeCount::Update() {
  if (!isStartCount) return;
  currentTimeAndDate = engine().clock().UtcNow();
  lastSavedTimeAndDate = currentTimeAndDate;
  SDKPlayerPrefs::SetString(kLastSavedKey, engine::FormatIso8601(currentTimeAndDate, 0));
}

}  // namespace VelmorFoundation
