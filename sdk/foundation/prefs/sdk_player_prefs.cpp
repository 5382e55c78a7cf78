/*
 * Reads and writes typed SDK records in the settings store that SdkHost supplies. The store is
 * looked up on each call, so no pointer to it is held between calls. Setters obtain it through
 * StoreForWrite, which logs the key of a record that cannot be saved, while getters fall back to
 * the caller's default without logging a missing store. Date-times are kept as string entries and
 * booleans as integer entries.
 */
#include "sdk/foundation/prefs/sdk_player_prefs.h"

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "sdk/foundation/prefs/stored_date_time.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation {
namespace {

engine::SettingsStore* Store() {
  return SdkHost::settings();
}

// Still returns null after logging, so callers must check the result before using it.
engine::SettingsStore* StoreForWrite(std::string_view key) {
  engine::SettingsStore* store = Store();
  if (store == nullptr) {
    engine::Log::Warning("No stored settings: SDK record " + std::string(key) + " not saved");
  }
  return store;
}

}  // namespace

engine::DateTime SDKPlayerPrefs::GetDateTime(std::string_view key, const engine::DateTime& def) {
  engine::SettingsStore* store = Store();
  engine::Engine* engine = SdkHost::TryEngine();
  // The engine is needed besides the store because its clock supplies the time zone for decoding.
  if (store == nullptr || engine == nullptr) return def;
  const std::string text = store->GetString(key, "");
  // An empty text counts as a missing record, so it skips the warning that damaged text gets
  // below.
  if (text.empty()) return def;
  std::optional<engine::DateTime> value = ParseStoredDateTime(text, engine->clock());
  if (!value) {
    engine::Log::Warning("Stored date-time under " + std::string(key) +
                         " is damaged; using the default");
    return def;
  }
  return *value;
}

void SDKPlayerPrefs::SetDateTime(std::string_view key, const engine::DateTime& val) {
  engine::SettingsStore* store = StoreForWrite(key);
  engine::Engine* engine = SdkHost::TryEngine();
  if (store == nullptr || engine == nullptr) return;
  store->SetString(key, FormatStoredDateTime(val, engine->clock()));
}

void SDKPlayerPrefs::SetInt(std::string_view Prefs, std::int32_t value) {
  if (engine::SettingsStore* store = StoreForWrite(Prefs)) store->SetInt(Prefs, value);
}

std::int32_t SDKPlayerPrefs::GetInt(std::string_view Prefs, std::int32_t _defaultValue) {
  engine::SettingsStore* store = Store();
  return store == nullptr ? _defaultValue : store->GetInt(Prefs, _defaultValue);
}

void SDKPlayerPrefs::SetString(std::string_view Prefs, std::string_view value) {
  if (engine::SettingsStore* store = StoreForWrite(Prefs)) store->SetString(Prefs, value);
}

std::string SDKPlayerPrefs::GetString(std::string_view Prefs, std::string_view _defaultValue) {
  engine::SettingsStore* store = Store();
  return store == nullptr ? std::string(_defaultValue) : store->GetString(Prefs, _defaultValue);
}

void SDKPlayerPrefs::SetBoolean(std::string_view Prefs, bool value) {
  // Going through SetInt also gives booleans its warning when there is no store.
  SetInt(Prefs, value ? 1 : 0);
}

bool SDKPlayerPrefs::GetBoolean(std::string_view Prefs, bool _defaultValue) {
  engine::SettingsStore* store = Store();
  if (store == nullptr) return _defaultValue;
  // HasKey tells a missing key from a stored 0, so a saved false is not overwritten by a default
  // of true.
  if (!store->HasKey(Prefs)) store->SetInt(Prefs, _defaultValue ? 1 : 0);
  return store->GetInt(Prefs, 0) == 1;
}

}  // namespace VelmorFoundation
