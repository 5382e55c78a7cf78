#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace VelmorFoundation {

// Typed access to the engine's stored settings for the SDK's records. Booleans are stored as
// 1 or 0 and read as true exactly when 1; date-times use the stored form of stored_date_time.h.
// Without a bound engine or stored settings, reads give the default and writes are dropped with
// a warning.
class SDKPlayerPrefs {
 public:
  // `def` when the key is missing, empty or not a stored date-time (the last with a warning).
  static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& def);
  static void SetDateTime(std::string_view key, const engine::DateTime& val);

  static void SetInt(std::string_view Prefs, std::int32_t value);
  static std::int32_t GetInt(std::string_view Prefs, std::int32_t _defaultValue);
  static void SetString(std::string_view Prefs, std::string_view value);
  static std::string GetString(std::string_view Prefs, std::string_view _defaultValue);
  static void SetBoolean(std::string_view Prefs, bool value);
  // A missing key first gets the default stored, so the answer stays the same from then on.
  static bool GetBoolean(std::string_view Prefs, bool _defaultValue);
};

}  // namespace VelmorFoundation
