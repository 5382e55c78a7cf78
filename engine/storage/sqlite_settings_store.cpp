/*
 * Writes each changed setting through to an SQLite file, with the values in memory as the source
 * of what to store. Persist looks up the key's current value instead of being handed one, so
 * memory must be updated before KeyChanged or AllDeleted runs. Keys whose write failed collect in
 * unsaved_ and are retried after the next successful write, on save and on destruction. The
 * connection is opened without SQLite's own mutex and these methods take no lock, so their callers
 * must serialize them.
 */
#include "engine/storage/sqlite_settings_store.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/storage/settings_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SettingsFileOpenResult::Status;

// Kind and value are replaced in one statement, so a key that changes kind cannot be left with its
// new value under the old kind.
constexpr char kUpsertSql[] =
    "INSERT INTO stored_settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr char kDeleteSql[] = "DELETE FROM stored_settings WHERE key = ?1";
constexpr char kDeleteAllSql[] = "DELETE FROM stored_settings";

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC: the text outlives the statement run, which clears its bindings.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// Does not return null: when the directory or the file cannot be used, the reason is logged and a
// memory store takes its place.
std::unique_ptr<SettingsStore> SqliteSettingsStore::OpenInDataDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string failure;
  if (ec) {
    failure = "Could not create data dir " + dir.string() + " (" + ec.message() + ")";
  } else if (auto store = Open(dir / kSettingsFileName, &failure)) {
    return store;
  }
  Log::Error(failure + "; stored settings are kept in memory for this session only");
  return std::make_unique<MemorySettingsStore>();
}

// Returns null with `failure` set when no store can be had. A damaged file is moved aside and the
// same path opened once more; a second bad result is final, so this cannot loop.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file,
                                                               std::string* failure) {
  const std::string name = file.string();
  SettingsFileOpenResult opened = OpenSettingsFile(file);
  if (opened.status == Status::kUnavailable) {
    *failure = "Could not open stored settings file " + name + " (" + opened.reason + ")";
    return nullptr;
  }
  std::string damage_note;
  if (opened.status == Status::kDamaged) {
    fs::path moved_to;
    std::string move_error;
    if (!MoveDamagedFileAside(file, &moved_to, &move_error)) {
      *failure = "Stored settings file " + name + " is damaged (" + opened.reason +
                 ") and could not be moved aside (" + move_error + ")";
      return nullptr;
    }
    damage_note = "Stored settings file " + name + " is damaged (" + opened.reason +
                  "); moved it to " + moved_to.string();
    opened = OpenSettingsFile(file);
    if (opened.status != Status::kOk) {
      *failure = damage_note + " but could not start a fresh store (" + opened.reason + ")";
      return nullptr;
    }
  }
  const bool read_only = opened.read_only;
  std::unique_ptr<SqliteSettingsStore> store(
      new SqliteSettingsStore(file, std::move(opened.db), std::move(opened.values), read_only));
  // Returning before PrepareStatements leaves the statement handles null, so Persist and
  // AllDeleted must test read_only_ before touching them.
  if (read_only) {
    Log::Warning("Stored settings file " + name +
                 " cannot be written (read-only data dir or file): the saved values are used "
                 "and writes are off for this session");
    return store;
  }
  if (!store->PrepareStatements(failure)) {
    // The file has already been moved by now, so the failure text must carry that news too; the
    // log call below is not reached.
    if (!damage_note.empty()) *failure = damage_note + "; then: " + *failure;
    return nullptr;
  }
  if (!damage_note.empty()) Log::Error(damage_note + " and started a fresh store");
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, SqliteDb db, SettingsValues values,
                                         bool read_only)
    : CachedSettingsStore(std::move(values)),
      file_(std::move(file)),
      read_only_(read_only),
      db_(std::move(db)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  Save();  // the last chance for writes that failed earlier
  // Statements must be finalized before the connection closes.
  upsert_.reset();
  delete_.reset();
  delete_all_.reset();
  db_.reset();
}

bool SqliteSettingsStore::PrepareStatements(std::string* failure) {
  for (auto [sql, out] : {std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
                          std::pair{kDeleteAllSql, &delete_all_}}) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // The handle takes ownership before the result is checked; a failed prepare yields null, so
    // nothing leaks on the early return.
    out->reset(raw);
    if (rc != SQLITE_OK) {
      *failure = "Could not prepare stored settings statements on " + file_.string() + " (" +
                 sqlite3_errmsg(db_.get()) + ")";
      return false;
    }
  }
  return true;
}

// Runs a bound statement once and leaves it ready for reuse. None of the three statements returns
// rows, so SQLITE_DONE is the one success code. The message is copied before the reset, which may
// replace it on the connection, and clearing the bindings drops the pointers to the caller's text.
std::optional<std::string> SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  std::optional<std::string> error;
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error;
}

// Makes the row match memory: a key with a value is upserted, one without is deleted. A retry
// therefore stores the latest state: if setting a key to 1 fails and the key is then deleted, the
// retry runs the DELETE. A read-only store reports success without writing, so no key becomes
// unsaved.
std::optional<std::string> SqliteSettingsStore::Persist(std::string_view key) {
  if (read_only_) return std::nullopt;
  const SettingValue* value = values().Find(key);
  sqlite3_stmt* statement = value != nullptr ? upsert_.get() : delete_.get();
  BindText(statement, 1, key);
  if (value != nullptr) {
    BindText(statement, 2, SettingKindName(*value));
    if (const auto* i = std::get_if<std::int32_t>(value)) {
      sqlite3_bind_int(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(value)) {
      // Widening a float to double is exact, so the cast back in LoadValues restores the same
      // value.
      sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
      BindText(statement, 3, std::get<std::string>(*value));
    }
  }
  auto error = Run(statement);
  if (!error) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  }
  return error;
}

void SqliteSettingsStore::NoteWriteFailure(std::string_view key, const std::string& error) {
  unsaved_.emplace(key);
  Log::Error("Could not save stored setting '" + KeyForLog(key) + "' to " + file_.string() + " (" +
             error +
             "); it is kept in memory and saved again with the next write, when the game "
             "pauses and when it exits");
}

std::optional<std::string> SqliteSettingsStore::RetryUnsaved() {
  std::optional<std::string> last_error;
  // Persist erases each stored key from unsaved_, which would invalidate an iterator over the set
  // itself, so the loop walks a copy. One failure does not stop the others; the last error is
  // returned.
  const KeySet pending = unsaved_;
  for (const std::string& key : pending) {
    if (auto error = Persist(key)) last_error = std::move(error);
  }
  return last_error;
}

// Older pending keys are tried only after this key was stored; a failing disk thus costs one
// attempt per change, not one per pending key.
void SqliteSettingsStore::KeyChanged(std::string_view key) {
  if (auto error = Persist(key)) {
    NoteWriteFailure(key, *error);
  } else if (!unsaved_.empty()) {
    RetryUnsaved();  // the disk takes writes again: catch up quietly, Save() reports what is left
  }
}

void SqliteSettingsStore::AllDeleted(KeySet had) {
  if (read_only_) return;
  if (auto error = Run(delete_all_.get())) {
    // With these keys gone from memory, a retry through Persist deletes their rows one by one. A
    // key set again in the meantime is upserted instead.
    unsaved_.merge(had);
    Log::Error("Could not delete the stored settings in " + file_.string() + " (" + *error +
               "); they are cleared in memory and deleted again with the next write, when "
               "the game pauses and when it exits");
    return;
  }
  // The table is now empty, so earlier pending deletions are done as well.
  unsaved_.clear();
}

void SqliteSettingsStore::SaveLocked() {
  if (unsaved_.empty()) return;
  if (auto last_error = RetryUnsaved()) {
    // The count is taken after the retry: with 3 keys pending and 2 stored, it reports 1.
    Log::Error("Could not save " + std::to_string(unsaved_.size()) + " stored setting(s) to " +
               file_.string() + " (" + *last_error + "); they are kept in memory");
  }
}

}  // namespace engine
