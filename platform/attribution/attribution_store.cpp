/*
 * Writes sessions, events and ad revenue as rows through three prepared INSERT statements. Open
 * creates the tables, then prepares the statements, first against the shared file and otherwise
 * against an in-memory database. Each insert binds its values to its statement and passes it to
 * Run, which executes it and readies it for the next row. The statements are reused between calls
 * without locking, so calls must not overlap.
 */
#include "platform/attribution/attribution_store.h"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "platform/shared_store_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// IF NOT EXISTS lets this run at each open without disturbing earlier rows. SQLite assigns each id
// itself, which is why the inserts leave it out.
constexpr char kSchemaSql[] =
    "CREATE TABLE IF NOT EXISTS attribution_sessions(id INTEGER PRIMARY KEY, "
    "app_token TEXT NOT NULL, environment TEXT NOT NULL, log_level TEXT NOT NULL, "
    "deferred_deeplinks INTEGER NOT NULL, send_in_background INTEGER NOT NULL, "
    "started_at_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS attribution_events(id INTEGER PRIMARY KEY, "
    "token TEXT NOT NULL, logged_at_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ad_revenue(id INTEGER PRIMARY KEY, source TEXT NOT NULL, "
    "amount REAL NOT NULL, currency TEXT NOT NULL, network TEXT NOT NULL, "
    "ad_unit TEXT NOT NULL, placement TEXT NOT NULL, logged_at_ms INTEGER NOT NULL);";

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the text need not outlive it.
// Indexes start at 1.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

engine::SqliteDb OpenWithSchema(const std::string& name, std::string* reason) {
  SharedStoreOpen opened = OpenSharedStore(name, kSchemaSql);
  if (reason != nullptr) *reason = opened.reason;
  return std::move(opened.db);
}

}  // namespace

// Never returns null. An empty data_dir goes straight to memory without a warning; a file that
// cannot be opened or prepared gets there after one.
std::unique_ptr<AttributionStore> AttributionStore::Open(const fs::path& data_dir) {
  if (!data_dir.empty()) {
    std::error_code ec;
    // The error_code overload keeps a failure here from throwing.
    fs::create_directories(data_dir, ec);
    const fs::path file = data_dir / kSharedStoreFileName;
    std::string reason;
    if (engine::SqliteDb db = OpenWithSchema(file.string(), &reason)) {
      // The constructor is private, so std::make_unique could not reach it.
      std::unique_ptr<AttributionStore> store(new AttributionStore(std::move(db), false));
      if (store->Prepare()) return store;
      reason = "statements could not be prepared";
    }
    // The analytics service owns the file's upkeep (it moves a damaged one aside); attribution
    // records just stay in memory for this run.
    engine::Log::Warning("Attribution records kept in memory: " + file.string() + ": " + reason);
  }
  std::unique_ptr<AttributionStore> store(
      new AttributionStore(OpenWithSchema(":memory:", nullptr), true));
  // If this fails too, the statements that were not prepared stay null and their inserts return
  // without doing anything.
  store->Prepare();
  return store;
}

// The statements are declared after db_, so they are destroyed before the connection they belong
// to.
AttributionStore::AttributionStore(engine::SqliteDb db, bool in_memory)
    : db_(std::move(db)), in_memory_(in_memory) {}

// Needs the tables to exist already, since SQLite resolves table and column names while preparing.
bool AttributionStore::Prepare() {
  if (!db_) return false;
  auto prepare = [this](const char* sql, engine::SqliteStatement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    // The wrapper takes ownership even on failure, when SQLite has left raw null.
    out.reset(raw);
    return rc == SQLITE_OK;
  };
  // The && chain stops at the first failure, leaving the later statements null.
  return prepare(
             "INSERT INTO attribution_sessions(app_token, environment, log_level, "
             "deferred_deeplinks, send_in_background, started_at_ms) VALUES (?, ?, ?, ?, ?, ?)",
             insert_session_) &&
         prepare("INSERT INTO attribution_events(token, logged_at_ms) VALUES (?, ?)",
                 insert_event_) &&
         prepare(
             "INSERT INTO ad_revenue(source, amount, currency, network, ad_unit, placement, "
             "logged_at_ms) VALUES (?, ?, ?, ?, ?, ?, ?)",
             insert_revenue_);
}

void AttributionStore::Run(sqlite3_stmt* statement, const char* what) {
  if (statement == nullptr) return;
  const int rc = sqlite3_step(statement);
  // An INSERT yields no rows, so SQLITE_DONE is its one successful result. A failed row is logged
  // and dropped, not retried.
  if (rc != SQLITE_DONE) {
    engine::Log::Warning(std::string("Attribution ") + what +
                         " not recorded: " + sqlite3_errmsg(db_.get()));
  }
  // A stepped statement must be reset before it can be bound again. Resetting leaves the old
  // bindings in place, so they are cleared separately to keep one row's values out of the next.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void AttributionStore::InsertSession(const AttributionConfig& config, std::int64_t started_at_ms) {
  sqlite3_stmt* s = insert_session_.get();
  if (s == nullptr) return;
  // The bind order must match the column list in Prepare.
  BindText(s, 1, config.appToken);
  BindText(s, 2, AttributionEnvironmentName(config.environment));
  BindText(s, 3, AttributionLogLevelName(config.logLevel));
  // SQLite has no boolean type, so flags are stored as 1 or 0.
  sqlite3_bind_int(s, 4, config.launchDeferredDeeplink ? 1 : 0);
  sqlite3_bind_int(s, 5, config.sendInBackground ? 1 : 0);
  sqlite3_bind_int64(s, 6, started_at_ms);
  Run(s, "session");
}

void AttributionStore::InsertEvent(const std::string& token, std::int64_t logged_at_ms) {
  sqlite3_stmt* s = insert_event_.get();
  if (s == nullptr) return;
  BindText(s, 1, token);
  sqlite3_bind_int64(s, 2, logged_at_ms);
  Run(s, "event");
}

void AttributionStore::InsertAdRevenue(const AttributionAdRevenue& revenue,
                                       std::int64_t logged_at_ms) {
  sqlite3_stmt* s = insert_revenue_.get();
  if (s == nullptr) return;
  BindText(s, 1, revenue.source);
  // The column is NOT NULL and a NaN would bind as NULL; TrackAdRevenue filters out non-finite
  // amounts beforehand.
  sqlite3_bind_double(s, 2, revenue.amount);
  BindText(s, 3, revenue.currency);
  BindText(s, 4, revenue.adRevenueNetwork);
  BindText(s, 5, revenue.adRevenueUnit);
  BindText(s, 6, revenue.adRevenuePlacement);
  sqlite3_bind_int64(s, 7, logged_at_ms);
  Run(s, "ad revenue");
}

}  // namespace platform
