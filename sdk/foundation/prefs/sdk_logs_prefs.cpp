/*
 * Maps each session record to one key of the stored settings and supplies the value a missing key
 * reads as. The accessors delegate to SDKPlayerPrefs and cache nothing here. The two boolean
 * getters can also write, since reading a missing key stores its default.
 */
#include "sdk/foundation/prefs/sdk_logs_prefs.h"

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "sdk/foundation/prefs/sdk_player_prefs.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation {
namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Default for firstOpenTime: the present less 86,400,000 ms, or a default-constructed date-time
// when no engine is bound.
engine::DateTime LocalNowMinusOneDay() {
  engine::Engine* engine = SdkHost::TryEngine();
  if (engine == nullptr) return {};
  const engine::Clock& clock = engine->clock();
  const std::int64_t then = clock.UnixMillis() - kMillisPerDay;
  // The offset is looked up for the earlier instant, not for now, since a daylight-saving change
  // may lie between the two.
  return engine::DateTimeFromUnixMillis(then, clock.UtcOffsetMinutes(then), true);
}

}  // namespace

bool SDKLogsPrefs::firstOpen() {
  return SDKPlayerPrefs::GetBoolean(PREF_FIRST_RUN, true);
}
void SDKLogsPrefs::SetFirstOpen(bool value) {
  SDKPlayerPrefs::SetBoolean(PREF_FIRST_RUN, value);
}

engine::DateTime SDKLogsPrefs::firstOpenTime() {
  // The fallback is an ordinary argument, so it is computed on each call even when a stored time
  // exists.
  return SDKPlayerPrefs::GetDateTime(PREF_FIRST_OPENTIME, LocalNowMinusOneDay());
}
void SDKLogsPrefs::SetFirstOpenTime(const engine::DateTime& value) {
  SDKPlayerPrefs::SetDateTime(PREF_FIRST_OPENTIME, value);
}

std::int32_t SDKLogsPrefs::SessionID() {
  // Starting at -1 lets the launch counter add 1 unconditionally and still number the first
  // session 0.
  return SDKPlayerPrefs::GetInt(PREF_SESSION_ID, -1);
}
void SDKLogsPrefs::SetSessionID(std::int32_t value) {
  SDKPlayerPrefs::SetInt(PREF_SESSION_ID, value);
}

std::int32_t SDKLogsPrefs::EngageDay() {
  return SDKPlayerPrefs::GetInt(PREF_ENGAGE_DAY, -1);
}
void SDKLogsPrefs::SetEngageDay(std::int32_t value) {
  SDKPlayerPrefs::SetInt(PREF_ENGAGE_DAY, value);
}

std::int32_t SDKLogsPrefs::DayFromInstall() {
  // -1 differs from day 0, so the first launch registers as a new day and raises EngageDay from -1
  // to 0.
  return SDKPlayerPrefs::GetInt(PREF_DAY_FROM_INSTALL, -1);
}
void SDKLogsPrefs::SetDayFromInstall(std::int32_t value) {
  SDKPlayerPrefs::SetInt(PREF_DAY_FROM_INSTALL, value);
}

std::string SDKLogsPrefs::Source() {
  return SDKPlayerPrefs::GetString(PREF_SOURCE, "Default");
}
void SDKLogsPrefs::SetSource(const std::string& value) {
  SDKPlayerPrefs::SetString(PREF_SOURCE, value);
}

bool SDKLogsPrefs::isInterInGame() {
  return SDKPlayerPrefs::GetBoolean(PREF_IS_INTER_IN_GAME_SHOW, false);
}
void SDKLogsPrefs::SetIsInterInGame(bool value) {
  SDKPlayerPrefs::SetBoolean(PREF_IS_INTER_IN_GAME_SHOW, value);
}

}  // namespace VelmorFoundation
