#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/settings_values.h"
#include "engine/storage/sqlite_handle.h"

namespace engine {

inline constexpr char kSettingsFileName[] = "settings.sqlite";
inline constexpr char kSettingsTableSql[] =
    "CREATE TABLE IF NOT EXISTS stored_settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
    "(kind IN "
    "('int','float','string')), value NOT NULL)";

struct SettingsFileOpenResult {
  enum class Status {
    kOk,
    kDamaged,      // the file is not a settings store; it should be moved aside
    kUnavailable,  // the file cannot be used now (locked, read-only, I/O error); leave it alone
  };
  Status status = Status::kOk;
  std::string reason;  // why, when not kOk
  SqliteDb db;         // open in WAL mode with synchronous=NORMAL, when kOk
  SettingsValues values;
  // The file could only be opened for reading (a read-only data dir or file): the values are
  // loaded, and nothing may be written through `db`.
  bool read_only = false;
};

// Opens a settings file (creating it when missing), checks it is a sound settings store and
// loads its values. Rows whose kind is unknown or whose value does not fit their kind are
// skipped with one warning. Processes opening the same file at once wait for each other: the
// table is created under the write lock, and a lock held by another process is waited for,
// never taken for damage. Only what SQLite reports as damage (not a database, corrupt pages,
// a failed quick_check) or tables of another shape give kDamaged.
SettingsFileOpenResult OpenSettingsFile(const std::filesystem::path& file);

// Renames a damaged file and its -wal, -shm and -journal siblings to
// "<file>.corrupt-<unix-ms>" (siblings keep their suffix so the moved set still opens together).
// Returns false with `error` set when the main file could not be moved.
// Older moved-aside copies beyond the newest kKeptDamagedCopies are deleted.
bool MoveDamagedFileAside(const std::filesystem::path& file, std::filesystem::path* moved_to,
                          std::string* error);

inline constexpr int kKeptDamagedCopies = 3;

// Deletes all but the newest `keep` "<file>.corrupt-<unix-ms>" copies (with their siblings).
void PruneDamagedCopies(const std::filesystem::path& file, int keep = kKeptDamagedCopies);

}  // namespace engine
