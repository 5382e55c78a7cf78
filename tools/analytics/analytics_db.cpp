/*
 * Reads events and user properties from a SQLite file into plain structs. Open checks only that
 * the directory and the file exist; each Read method then opens its own connection through
 * QueryRows, so a file that is not a database passes Open and fails at the first read. An event
 * with unreadable params is kept and marked instead of ending the read.
 */
#include "tools/analytics/analytics_db.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/json_nesting.h"
#include "engine/storage/sqlite_handle.h"

namespace tools::analytics {
namespace {

namespace fs = std::filesystem;

// SQL NULL becomes an empty string. Taking the length from SQLite keeps any NUL bytes inside the
// text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs `sql` on a fresh read-only connection, calling `row` per result row.
template <class RowFn>
bool QueryRows(const fs::path& file, const char* sql, RowFn row, std::string* error) {
  sqlite3* raw = nullptr;
  const int open_rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is owned before the result
  // is checked.
  engine::SqliteDb db(raw);
  const auto fail = [&](int rc) {
    *error = file.string() + " is not a readable analytics store (" +
             (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) + ")";
    return false;
  };
  if (open_rc != SQLITE_OK) return fail(open_rc);
  // Waits up to two seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(db.get(), 2000);
  sqlite3_stmt* raw_statement = nullptr;
  const int prepare_rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw_statement, nullptr);
  // Declared after `db`, so it is destroyed first and the statement is gone before the connection
  // closes.
  engine::SqliteStatement statement(raw_statement);
  if (prepare_rc != SQLITE_OK) return fail(prepare_rc);
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
  // Rows delivered before a failing step stay in the caller's output, which may thus be partly
  // filled when false comes back.
  if (rc != SQLITE_DONE) return fail(rc);
  return true;
}

// Text that JsonNestingError objects to is not parsed. Like a failed parse it gives a discarded
// value, which is not an array and so counts as damaged.
void ParseParams(const std::string& text, StoredEvent* event) {
  const nlohmann::json parsed = engine::JsonNestingError(text)
                                    ? nlohmann::json(nlohmann::json::value_t::discarded)
                                    : nlohmann::json::parse(text, nullptr, false);
  // Also drops pairs already read: [["a", 1], ["b", true]] leaves no params, since true is neither
  // text nor number.
  const auto damaged = [&] {
    event->params.clear();
    event->damage = "params are not a JSON array of [name, value] pairs";
  };
  if (!parsed.is_array()) return damaged();
  for (const auto& pair : parsed) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
        !(pair[1].is_string() || pair[1].is_number())) {
      return damaged();
    }
    event->params.emplace_back(pair[0].get<std::string>(), pair[1]);
  }
}

}  // namespace

std::optional<AnalyticsDb> AnalyticsDb::Open(const fs::path& data_dir, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(data_dir, ec)) {
    *error = "no data dir at " + data_dir.string();
    return std::nullopt;
  }
  const fs::path file = data_dir / "analytics.sqlite";
  if (!fs::is_regular_file(file, ec)) {
    *error = "no analytics store at " + file.string();
    return std::nullopt;
  }
  return AnalyticsDb(file);
}

bool AnalyticsDb::ReadEvents(std::vector<StoredEvent>* out, std::string* error) const {
  return QueryRows(
      file_, "SELECT id, name, params, logged_at_ms FROM events ORDER BY id",
      [&](sqlite3_stmt* s) {
        StoredEvent event;
        event.id = sqlite3_column_int64(s, 0);
        event.name = ColumnText(s, 1);
        ParseParams(ColumnText(s, 2), &event);
        event.logged_at_ms = sqlite3_column_int64(s, 3);
        out->push_back(std::move(event));
      },
      error);
}

bool AnalyticsDb::ReadProperties(std::vector<StoredProperty>* out, std::string* error) const {
  return QueryRows(
      file_, "SELECT name, value, set_at_ms FROM user_properties ORDER BY name",
      [&](sqlite3_stmt* s) {
        out->push_back(
            StoredProperty{ColumnText(s, 0), ColumnText(s, 1), sqlite3_column_int64(s, 2)});
      },
      error);
}

}  // namespace tools::analytics
