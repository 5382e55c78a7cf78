#include "engine/storage/settings_file.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SettingsFileOpenResult::Status;

constexpr int kBusyTimeoutMs = 2000;

struct Problem {
  Status status;
  std::string reason;
};

// Faults of the file's content mean damage; faults of the environment (locks, permissions,
// a full or failing disk) leave the file alone, since it may be fine on the next run.
Problem ProblemFromCode(int rc, std::string reason) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
      return {Status::kUnavailable, std::move(reason)};
    default:
      return {Status::kDamaged, std::move(reason)};
  }
}

Problem ProblemFromDb(sqlite3* db, int rc) {
  return ProblemFromCode(rc, sqlite3_errmsg(db));
}

std::optional<Problem> Prepare(sqlite3* db, const char* sql, SqliteStatement* out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out->reset(raw);
  if (rc != SQLITE_OK) return ProblemFromDb(db, rc);
  return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a statement whose first row's first column is text; nullopt text when it has no row.
std::optional<Problem> QueryText(sqlite3* db, const char* sql, std::optional<std::string>* out) {
  SqliteStatement statement;
  if (auto problem = Prepare(db, sql, &statement)) return problem;
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    *out = ColumnText(statement.get(), 0);
    return std::nullopt;
  }
  if (rc == SQLITE_DONE) {
    out->reset();
    return std::nullopt;
  }
  return ProblemFromDb(db, rc);
}

std::optional<Problem> Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return ProblemFromDb(db, rc);
  return std::nullopt;
}

std::optional<Problem> QuickCheck(sqlite3* db) {
  std::optional<std::string> verdict;
  if (auto problem = QueryText(db, "PRAGMA quick_check", &verdict)) return problem;
  if (verdict != "ok") {
    return Problem{Status::kDamaged, "quick_check failed: " + verdict.value_or("no verdict")};
  }
  return std::nullopt;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// Checks stored_settings has our columns; `missing` when the database is empty and needs it.
// Other objects are tolerated: support tools may add their own.
std::optional<Problem> CheckTable(sqlite3* db, bool* missing) {
  *missing = false;
  SqliteStatement columns;
  if (auto problem = Prepare(db, "PRAGMA table_info(stored_settings)", &columns)) return problem;
  struct Expected {
    const char* name;
    const char* type;
    bool primary_key;
  };
  constexpr Expected kExpected[] = {
      {"key", "TEXT", true}, {"kind", "TEXT", false}, {"value", "", false}};
  int count = 0;
  int rc;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (count >= 3) return Problem{Status::kDamaged, "stored_settings has extra columns"};
    const Expected& expected = kExpected[count++];
    const std::string name = ColumnText(columns.get(), 1);
    const std::string type = ColumnText(columns.get(), 2);
    const bool not_null = sqlite3_column_int(columns.get(), 3) != 0;
    const bool primary_key = sqlite3_column_int(columns.get(), 5) != 0;
    if (!SameNoCase(name, expected.name) || !SameNoCase(type, expected.type) ||
        primary_key != expected.primary_key || (!expected.primary_key && !not_null)) {
      return Problem{Status::kDamaged, "stored_settings column '" + name +
                                           "' is not the expected '" + expected.name + "' column"};
    }
  }
  if (rc != SQLITE_DONE) return ProblemFromDb(db, rc);
  if (count == 3) return std::nullopt;
  if (count > 0) return Problem{Status::kDamaged, "stored_settings is missing columns"};

  std::optional<std::string> other;
  if (auto problem = QueryText(
          db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT 1",
          &other)) {
    return problem;
  }
  if (other) {
    return Problem{Status::kDamaged, "no stored_settings table, but it holds '" + *other + "'"};
  }
  *missing = true;
  return std::nullopt;
}

std::optional<Problem> LoadValues(sqlite3* db, SettingsValues* values) {
  SqliteStatement rows;
  if (auto problem = Prepare(db, "SELECT key, kind, value FROM stored_settings", &rows)) {
    return problem;
  }
  int mismatched = 0;
  std::string first_mismatched;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    const std::string key = ColumnText(row, 0);
    const std::string kind = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    bool fits = false;
    if (kind == "int") {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      fits = type == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
             value <= std::numeric_limits<std::int32_t>::max();
      if (fits) values->Set(key, static_cast<std::int32_t>(value));
    } else if (kind == "float") {
      // A value typed into the sqlite3 shell as "1" arrives as an INTEGER; it is still a float.
      fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
      if (fits) values->Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (kind == "string") {
      fits = type == SQLITE_TEXT;
      if (fits) values->Set(key, ColumnText(row, 2));
    } else {
      return Problem{Status::kDamaged, "a row has the invalid kind '" + KeyForLog(kind) + "'"};
    }
    if (!fits && mismatched++ == 0) first_mismatched = key;
  }
  if (rc != SQLITE_DONE) return ProblemFromDb(db, rc);
  if (mismatched > 0) {
    Log::Warning("Stored settings: ignored " + std::to_string(mismatched) +
                 " row(s) whose value does not fit their kind (first key '" +
                 KeyForLog(first_mismatched) + "')");
  }
  return std::nullopt;
}

// Reading the header ourselves keeps SQLite from touching the siblings of a file that is not a
// database at all, so they are moved aside exactly as they were.
bool HasSqliteHeader(const fs::path& file) {
  constexpr char kHeader[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
  char header[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == static_cast<std::streamsize>(sizeof header) &&
         std::memcmp(header, kHeader, sizeof header) == 0;
}

// A reason fit for one log line: SQLite's check reports span many.
std::string OneLine(std::string text) {
  constexpr std::size_t kMaxLength = 300;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

std::optional<Problem> OpenAndLoad(const fs::path& file, SqliteDb* db, SettingsValues* values) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return Problem{Status::kDamaged, "not a regular file"};
    const auto size = fs::file_size(file, ec);
    if (!ec && size > 0 && !HasSqliteHeader(file)) {
      return Problem{Status::kDamaged, "not an SQLite database file"};
    }
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db->reset(raw);
  if (rc != SQLITE_OK) {
    Problem problem =
        ProblemFromCode(rc, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // A file that cannot be opened at all is set aside; a missing one we failed to create is not.
    if ((rc & 0xff) == SQLITE_CANTOPEN && !fs::exists(status))
      problem.status = Status::kUnavailable;
    return problem;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Check before changing anything, so a foreign database is moved aside untouched.
  if (auto problem = QuickCheck(raw)) return problem;
  bool missing = false;
  if (auto problem = CheckTable(raw, &missing)) return problem;
  if (!missing) {
    if (auto problem = LoadValues(raw, values)) return problem;
  }

  std::optional<std::string> mode;
  if (auto problem = QueryText(raw, "PRAGMA journal_mode=WAL", &mode)) return problem;
  if (mode != "wal") {
    Log::Warning("Stored settings file " + file.string() + " stays in journal mode '" +
                 mode.value_or("?") + "': WAL is not available there");
  }
  // FULL syncs the log on every commit, so an acknowledged write also survives power loss.
  if (auto problem = Exec(raw, "PRAGMA synchronous=FULL")) return problem;
  return missing ? Exec(raw, kSettingsTableSql) : std::nullopt;
}

std::int64_t UnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SettingsFileOpenResult OpenSettingsFile(const fs::path& file) {
  SettingsFileOpenResult result;
  if (auto problem = OpenAndLoad(file, &result.db, &result.values)) {
    result.status = problem->status;
    result.reason = OneLine(std::move(problem->reason));
    result.db.reset();
    result.values.Clear();
  }
  return result;
}

bool MoveDamagedFileAside(const fs::path& file, fs::path* moved_to, std::string* error) {
  std::error_code ec;
  fs::path target;
  // Never overwrite an earlier damaged file (two failures within one millisecond).
  for (std::int64_t ms = UnixMs();; ++ms) {
    target = file;
    target += ".corrupt-" + std::to_string(ms);
    if (!fs::exists(fs::symlink_status(target, ec))) break;
  }
  fs::rename(file, target, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path sibling = file;
    sibling += suffix;
    if (!fs::exists(fs::symlink_status(sibling, ec))) continue;
    fs::path sibling_target = target;
    sibling_target += suffix;
    fs::rename(sibling, sibling_target, ec);
    if (ec) {
      // A stale sibling would be replayed into the fresh store; removing it is the safe choice.
      Log::Warning("Could not move " + sibling.string() + " aside (" + ec.message() +
                   "); removing it");
      fs::remove(sibling, ec);
    }
  }
  *moved_to = target;
  return true;
}

}  // namespace engine
