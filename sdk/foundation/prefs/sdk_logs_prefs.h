#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

namespace VelmorFoundation {

// The session records the game's start-up keeps for analytics, in the stored settings.
class SDKLogsPrefs {
 public:
  static constexpr const char* PREF_FIRST_RUN = "first_run";
  static constexpr const char* PREF_FIRST_OPENTIME = "first_open_time";
  static constexpr const char* PREF_SESSION_ID = "session_id";
  static constexpr const char* PREF_ENGAGE_DAY = "engage_day";
  static constexpr const char* PREF_DAY_FROM_INSTALL = "day_from_install";
  static constexpr const char* PREF_SOURCE = "from_source";
  static constexpr const char* PREF_IS_INTER_IN_GAME_SHOW = "inter_in_game";

  // true on a fresh install, and stored as such by that first read.
  static bool firstOpen();
  static void SetFirstOpen(bool value);
  // Local time; missing, it reads as now minus one day (computed each time, never stored).
  static engine::DateTime firstOpenTime();
  static void SetFirstOpenTime(const engine::DateTime& value);
  static std::int32_t SessionID();  // -1 when missing
  static void SetSessionID(std::int32_t value);
  static std::int32_t EngageDay();  // -1 when missing
  static void SetEngageDay(std::int32_t value);
  static std::int32_t DayFromInstall();  // -1 when missing
  static void SetDayFromInstall(std::int32_t value);
  static std::string Source();  // "Default" when missing
  static void SetSource(const std::string& value);
  // false when missing, and stored as such by that first read.
  static bool isInterInGame();
  static void SetIsInterInGame(bool value);
};

}  // namespace VelmorFoundation
