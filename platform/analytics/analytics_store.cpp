/*
 * Keeps analytics data in SQLite through statements compiled once per connection and reused. Open
 * creates the schema, then Prepare compiles the statements; a damaged file gets one fresh start,
 * and other failures lead to a memory database. Writes bind their values and go through Run, which
 * steps, logs a failure and resets; loads step and reset by themselves. A statement that could not
 * be compiled stays null, and each operation then returns without doing anything, so callers need
 * no error path.
 */
#include "platform/analytics/analytics_store.h"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/settings_file.h"
#include "platform/analytics/analytics_service_config.h"
#include "platform/shared_store_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The attribution service shares this file with tables of its own, so every statement leaves
// other tables alone.
constexpr char kSchemaSql[] =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
    "params TEXT NOT NULL, logged_at_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties(name TEXT PRIMARY KEY, value TEXT NOT NULL, "
    "set_at_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS remote_config_fetch(id INTEGER PRIMARY KEY CHECK (id = 1), "
    "fetched_at_ms INTEGER NOT NULL, values_json TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS messaging_token(id INTEGER PRIMARY KEY CHECK (id = 1), "
    "token TEXT NOT NULL);";

// SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call. Parameter indexes
// start at 1, while result columns start at 0.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Copies the text, since SQLite's pointer is valid only until the statement steps or resets. The
// byte count is asked for after the text, so it matches the UTF-8 form. NULL reads as empty.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

using OpenAttempt = SharedStoreOpen;

// The schema runs on each open; IF NOT EXISTS leaves existing tables and their rows as they are.
OpenAttempt OpenAndCreateSchema(const std::string& name) {
  return OpenSharedStore(name, kSchemaSql);
}

// Only what SQLite reports as damage of the content (not a database, corrupt pages) moves the
// file aside; anything else (locks, permissions, a full disk, a statement error) leaves it
// alone, since another process may be using it or it may be fine on the next run.
bool IsDamage(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The result code is not passed on; if there is no database, Prepare returns false and the store's
// operations do nothing.
engine::SqliteDb OpenMemoryDb() {
  OpenAttempt attempt = OpenAndCreateSchema(":memory:");
  return std::move(attempt.db);
}

}  // namespace

// Does not return null: each failing path ends in a memory store. On a damaged file, attempt 0
// moves it aside and attempt 1 creates a new one; if attempt 1 fails too, for whatever reason, the
// loop gives up.
std::unique_ptr<AnalyticsStore> AnalyticsStore::Open(const fs::path& data_dir) {
  if (data_dir.empty()) {
    std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(OpenMemoryDb(), true));
    store->Prepare();
    return store;
  }
  std::error_code ec;
  // The error code form does not throw; a directory that could not be made shows up as a failed
  // open below.
  fs::create_directories(data_dir, ec);
  const fs::path file = data_dir / kSharedStoreFileName;
  const std::string name = file.string();
  std::string failure;
  for (int attempt = 0; attempt < 2 && failure.empty(); ++attempt) {
    OpenAttempt opened = OpenAndCreateSchema(name);
    if (opened.rc == SQLITE_OK) {
      std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(std::move(opened.db), false));
      if (store->Prepare()) return store;
      // SQLITE_ERROR is not damage, so a file whose tables do not fit these statements is left in
      // place and the session runs in memory.
      opened.rc = SQLITE_ERROR;
      // Read while the store still holds the connection that owns the message.
      opened.reason = sqlite3_errmsg(store->db_.get());
    }
    if (attempt == 1 || !IsDamage(opened.rc)) {
      failure = "Could not open the analytics store " + name + " (" + opened.reason + ")";
      break;
    }
    fs::path moved_to;
    std::string move_error;
    if (!engine::MoveDamagedFileAside(file, &moved_to, &move_error)) {
      failure = "The analytics store " + name + " is damaged (" + opened.reason +
                ") and could not be moved aside (" + move_error + ")";
      break;
    }
    engine::Log::Error("The analytics store " + name + " is damaged (" + opened.reason +
                       "); moved it to " + moved_to.string() + " and started a fresh one");
  }
  // The file is tried again on the next run, because nothing here remembers the failure.
  engine::Log::Error(failure + "; analytics are kept in memory for this session only");
  std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(OpenMemoryDb(), true));
  store->Prepare();
  return store;
}

// db_ is declared before the statements, so they are destroyed first, while their connection is
// still open.
AnalyticsStore::AnalyticsStore(engine::SqliteDb db, bool in_memory)
    : db_(std::move(db)), in_memory_(in_memory) {}

// Stops at the first statement that fails to compile, leaving that one and those after it null.
// The upserts rely on the primary keys: setting a property to 3 and then 4 leaves one row holding
// 4, and the fixed id 1 limits the fetch and token tables to one row each.
bool AnalyticsStore::Prepare() {
  if (!db_) return false;
  const auto prepare = [this](const char* sql, engine::SqliteStatement* out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    out->reset(raw);
    return rc == SQLITE_OK;
  };
  return prepare("INSERT INTO events(name, params, logged_at_ms) VALUES(?1, ?2, ?3)",
                 &insert_event_) &&
         prepare(
             "INSERT INTO user_properties(name, value, set_at_ms) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(name) DO UPDATE SET value = excluded.value, "
             "set_at_ms = excluded.set_at_ms",
             &upsert_property_) &&
         prepare("SELECT fetched_at_ms, values_json FROM remote_config_fetch WHERE id = 1",
                 &load_fetch_) &&
         prepare(
             "INSERT INTO remote_config_fetch(id, fetched_at_ms, values_json) "
             "VALUES(1, ?1, ?2) ON CONFLICT(id) DO UPDATE SET "
             "fetched_at_ms = excluded.fetched_at_ms, values_json = excluded.values_json",
             &save_fetch_) &&
         prepare("SELECT token FROM messaging_token WHERE id = 1", &load_token_) &&
         prepare(
             "INSERT INTO messaging_token(id, token) VALUES(1, ?1) "
             "ON CONFLICT(id) DO UPDATE SET token = excluded.token",
             &save_token_);
}

// For writes that return no rows, so one step must end in SQLITE_DONE. The error text is read
// before the reset.
void AnalyticsStore::Run(sqlite3_stmt* statement, const char* what) {
  if (statement == nullptr) return;
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    engine::Log::Warning(std::string("Could not store ") + what + " in the analytics store (" +
                         sqlite3_errmsg(db_.get()) + ")");
  }
  // Needed after a failure too, or the statement could not be bound again for the next write.
  // Clearing the bindings also releases the copied texts.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

// The id is left out, so SQLite assigns one and repeated events each get a row of their own.
void AnalyticsStore::InsertEvent(const std::string& name, const std::string& params_json,
                                 std::int64_t logged_at_ms) {
  sqlite3_stmt* s = insert_event_.get();
  if (s == nullptr) return;
  BindText(s, 1, name);
  BindText(s, 2, params_json);
  sqlite3_bind_int64(s, 3, logged_at_ms);
  Run(s, "an event");
}

void AnalyticsStore::UpsertProperty(const std::string& name, const std::string& value,
                                    std::int64_t set_at_ms) {
  sqlite3_stmt* s = upsert_property_.get();
  if (s == nullptr) return;
  BindText(s, 1, name);
  BindText(s, 2, value);
  sqlite3_bind_int64(s, 3, set_at_ms);
  Run(s, "a user property");
}

// Gives nullopt both when no fetch was saved and when the read fails; the service then fetches
// afresh.
std::optional<CachedFetch> AnalyticsStore::LoadFetch() {
  sqlite3_stmt* s = load_fetch_.get();
  if (s == nullptr) return std::nullopt;
  std::optional<CachedFetch> out;
  if (sqlite3_step(s) == SQLITE_ROW) {
    out = CachedFetch{sqlite3_column_int64(s, 0), ColumnText(s, 1)};
  }
  // Ends the read, which would otherwise stay open until the next load. The row has already been
  // copied out.
  sqlite3_reset(s);
  return out;
}

// Overwrites the single stored row, so only the latest fetch is kept.
void AnalyticsStore::SaveFetch(const CachedFetch& fetch) {
  sqlite3_stmt* s = save_fetch_.get();
  if (s == nullptr) return;
  sqlite3_bind_int64(s, 1, fetch.fetched_at_ms);
  BindText(s, 2, fetch.values_json);
  Run(s, "the remote-config fetch");
}

// A failed read looks the same as no token, and the caller then makes a new one.
std::optional<std::string> AnalyticsStore::LoadToken() {
  sqlite3_stmt* s = load_token_.get();
  if (s == nullptr) return std::nullopt;
  std::optional<std::string> out;
  if (sqlite3_step(s) == SQLITE_ROW) out = ColumnText(s, 0);
  sqlite3_reset(s);
  return out;
}

void AnalyticsStore::SaveToken(const std::string& token) {
  sqlite3_stmt* s = save_token_.get();
  if (s == nullptr) return;
  BindText(s, 1, token);
  Run(s, "the messaging token");  // the message never carries the token itself
}

}  // namespace platform
