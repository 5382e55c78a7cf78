#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/settings_values.h"
#include "engine/storage/sqlite_handle.h"

namespace engine {

inline constexpr char kSettingsFileName[] = "settings.sqlite";
inline constexpr char kSettingsTableSql[] =
    "CREATE TABLE stored_settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";

struct SettingsFileOpenResult {
  enum class Status {
    kOk,
    kDamaged,      // the file is not a settings store; it should be moved aside
    kUnavailable,  // the file cannot be used now (locked, read-only, I/O error); leave it alone
  };
  Status status = Status::kOk;
  std::string reason;  // why, when not kOk
  SqliteDb db;         // open in WAL mode with synchronous=FULL, when kOk
  SettingsValues values;
};

// Opens a settings file (creating it when missing), checks it is a sound settings store and
// loads its values. Rows whose value does not fit their kind are skipped with one warning.
SettingsFileOpenResult OpenSettingsFile(const std::filesystem::path& file);

// Renames a damaged file and its -wal, -shm and -journal siblings to
// "<file>.corrupt-<unix-ms>" (siblings keep their suffix so the moved set still opens together).
// Returns false with `error` set when the main file could not be moved.
bool MoveDamagedFileAside(const std::filesystem::path& file, std::filesystem::path* moved_to,
                          std::string* error);

}  // namespace engine
