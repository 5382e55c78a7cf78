/*
 * Updates the launch records in an order that matters: the session count, then the first-open
 * time, then the day counts derived from that time. The returned text is built from the records as
 * read back after these updates.
 */
#include "sdk/foundation/prefs/session_launch_counter.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/saturating.h"
#include "engine/time/clock.h"
#include "sdk/foundation/prefs/sdk_logs_prefs.h"
#include "sdk/foundation/prefs/stored_date_time.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation {

std::string CountSessionLaunch() {
  const engine::Clock& clock = SdkHost::engine().clock();
  // The first launch counts 0; a stored count at the limit stays there.
  SDKLogsPrefs::SetSessionID(engine::SaturatingAdd(SDKLogsPrefs::SessionID(), 1));
  if (SDKLogsPrefs::firstOpen()) {
    SDKLogsPrefs::SetFirstOpen(false);
    SDKLogsPrefs::SetFirstOpenTime(clock.LocalNow());
  }
  // On a first launch the time was stored just above, so the difference is close to zero.
  const std::int64_t elapsed_ms =
      engine::SaturatingSub(clock.UnixMillis(), ToUnixMillis(SDKLogsPrefs::firstOpenTime(), clock));
  // A launch 47 hours after the first gives 169,200,000 / 86,400,000 = 1. A clock set back by one
  // hour gives 0, not -1.
  const auto days = engine::SaturatingCast<std::int32_t>(elapsed_ms / 86'400'000);  // towards 0
  // The comparison needs the previous launch's day, so it comes before the overwrite below. Going
  // from day 0 to day 3 raises EngageDay by 1, not 3.
  if (SDKLogsPrefs::DayFromInstall() != days) {
    SDKLogsPrefs::SetEngageDay(engine::SaturatingAdd(SDKLogsPrefs::EngageDay(), 1));
  }
  SDKLogsPrefs::SetDayFromInstall(days);
  return "ss" + std::to_string(SDKLogsPrefs::SessionID()) + ":dfi" +
         std::to_string(SDKLogsPrefs::DayFromInstall()) + ":d" +
         std::to_string(SDKLogsPrefs::EngageDay());
}

}  // namespace VelmorFoundation
