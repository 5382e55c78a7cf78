#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/cached_settings_store.h"
#include "engine/storage/settings_values.h"
#include "engine/storage/sqlite_handle.h"

namespace engine {

// Stored settings in "<data dir>/settings.sqlite" (table stored_settings, see settings_file.h).
// Values are cached in memory, so reads never touch the disk; every change is written through
// in its own transaction before the setter returns (WAL, synchronous=NORMAL: a committed write
// survives the process being killed; a power loss may cost the writes since the last
// checkpoint). A write that fails (disk full) is logged with SQLite's reason, the value stays
// in memory, and it is written again with the next write that goes through, at Save() (the app
// calls it when the game pauses) and when the store closes. Several game processes may share
// one data dir: each writes its own changes through, and the last write of a key wins.
// In a read-only data dir the saved values load and writes are off (one warning says so).
class SqliteSettingsStore final : public CachedSettingsStore {
 public:
  // Opens the store of a data dir, creating the dir when missing. A damaged file is moved aside
  // with one error line and a fresh store is started. When no file can be used at all the
  // error is logged and a MemorySettingsStore is returned, so the game still runs.
  static std::unique_ptr<SettingsStore> OpenInDataDir(const std::filesystem::path& dir);

  ~SqliteSettingsStore() override;

  const std::filesystem::path& file() const { return file_; }
  bool read_only() const { return read_only_; }

 private:
  SqliteSettingsStore(std::filesystem::path file, SqliteDb db, SettingsValues values,
                      bool read_only);

  // Opens the file, setting a damaged one aside; nullptr with `failure` set when that fails.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file,
                                                   std::string* failure);
  bool PrepareStatements(std::string* failure);

  void KeyChanged(std::string_view key) override;
  void AllDeleted(KeySet had) override;
  void SaveLocked() override;
  // Writes the cached state of `key` (its value, or its absence); the error text on failure.
  std::optional<std::string> Persist(std::string_view key);
  std::optional<std::string> Run(sqlite3_stmt* statement);
  void NoteWriteFailure(std::string_view key, const std::string& error);
  // Writes the keys whose earlier write failed; the last error, if any is still unsaved.
  std::optional<std::string> RetryUnsaved();

  const std::filesystem::path file_;
  const bool read_only_;
  SqliteDb db_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement delete_all_;
  KeySet unsaved_;  // keys whose last write failed
};

}  // namespace engine
