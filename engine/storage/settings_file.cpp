#include "engine/storage/settings_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SettingsFileOpenResult::Status;

// Long enough for every other process starting on the same data dir to open its store.
constexpr int kBusyTimeoutMs = 10000;
// SQLite answers "busy" without waiting where waiting could deadlock (two connections that both
// want to write, a WAL being recovered); such an open is started again after a short pause.
constexpr int kOpenAttempts = 20;

struct Problem {
  Status status;
  std::string reason;
  int code = SQLITE_OK;
};

// Only faults SQLite reports in the file's content mean damage; anything else (locks,
// permissions, a full or failing disk, a statement error) leaves the file alone, since it may
// be fine on the next run.
Problem ProblemFromCode(int rc, std::string reason) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return {Status::kDamaged, std::move(reason), rc};
    default:
      return {Status::kUnavailable, std::move(reason), rc};
  }
}

Problem ProblemFromDb(sqlite3* db, int rc) {
  return ProblemFromCode(rc, sqlite3_errmsg(db));
}

bool IsBusy(const Problem& problem) {
  const int primary = problem.code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file cannot be written here (read-only file or data dir, no room for the WAL files).
bool IsWriteRefused(const Problem& problem) {
  const int primary = problem.code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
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

// A row a tool wrote past the table's constraints (an unknown kind, a NULL) is skipped when
// the values load; it is not damage of the file.
bool IsRowConstraintReport(std::string_view line) {
  return line.rfind("CHECK constraint failed in ", 0) == 0 || line.rfind("NULL value in ", 0) == 0;
}

std::optional<Problem> QuickCheck(sqlite3* db) {
  SqliteStatement statement;
  if (auto problem = Prepare(db, "PRAGMA quick_check", &statement)) return problem;
  std::string damage;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const std::string line = ColumnText(statement.get(), 0);
    if (line == "ok" || IsRowConstraintReport(line)) continue;
    if (!damage.empty()) damage += "; ";
    damage += line;
  }
  if (rc != SQLITE_DONE) return ProblemFromDb(db, rc);
  if (!damage.empty()) return Problem{Status::kDamaged, "quick_check failed: " + damage};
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
  int unknown_kind = 0;
  std::string first_unknown_key;
  std::string first_unknown_kind;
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
      if (unknown_kind++ == 0) {
        first_unknown_key = key;
        first_unknown_kind = kind;
      }
      continue;
    }
    if (!fits && mismatched++ == 0) first_mismatched = key;
  }
  if (rc != SQLITE_DONE) return ProblemFromDb(db, rc);
  if (unknown_kind > 0) {
    Log::Warning("Stored settings: ignored " + std::to_string(unknown_kind) +
                 " row(s) of an unknown kind (first key '" + KeyForLog(first_unknown_key) +
                 "', kind '" + KeyForLog(first_unknown_kind) + "')");
  }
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

// A file: URI for sqlite3_open_v2, so query parameters can ask for a read-only view.
std::string FileUri(const fs::path& file, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char byte : fs::absolute(file).string()) {
    const auto c = static_cast<unsigned char>(byte);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

std::optional<Problem> OpenDb(const std::string& name, int flags, SqliteDb* db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  db->reset(raw);
  if (rc != SQLITE_OK) {
    return ProblemFromCode(rc, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return std::nullopt;
}

// The checks and the load, run inside one transaction so another process cannot change the
// file between them.
std::optional<Problem> CheckAndLoad(sqlite3* db, bool create, SettingsValues* values) {
  bool missing = false;
  if (auto problem = CheckTable(db, &missing)) return problem;
  if (missing) return create ? Exec(db, kSettingsTableSql) : std::nullopt;
  return LoadValues(db, values);
}

std::optional<Problem> InTransaction(sqlite3* db, const char* begin,
                                     const std::function<std::optional<Problem>()>& body) {
  if (auto problem = Exec(db, begin)) return problem;
  std::optional<Problem> problem = body();
  if (!problem) problem = Exec(db, "COMMIT");
  // Rolling back after a failure must not replace the failure's own message.
  if (problem) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

// Loads a file that cannot be written. A WAL file in a read-only dir cannot get its shared
// memory file, so the last resort reads the main file alone, as a cleanly closed store left it.
std::optional<Problem> LoadReadOnly(const fs::path& file, SqliteDb* db, SettingsValues* values) {
  std::optional<Problem> problem;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    values->Clear();
    problem = OpenDb(FileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
    if (!problem) {
      problem = InTransaction(db->get(), "BEGIN", [&] {
        if (auto check = QuickCheck(db->get())) return check;
        return CheckAndLoad(db->get(), false, values);
      });
    }
    if (!problem || !IsWriteRefused(*problem)) return problem;
  }
  return problem;
}

std::optional<Problem> OpenAndLoad(const fs::path& file, SqliteDb* db, SettingsValues* values,
                                   bool* read_only) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  if (existed) {
    if (!fs::is_regular_file(status)) return Problem{Status::kDamaged, "not a regular file"};
    const auto size = fs::file_size(file, ec);
    if (!ec && size > 0 && !HasSqliteHeader(file)) {
      return Problem{Status::kDamaged, "not an SQLite database file"};
    }
  }
  std::optional<Problem> problem =
      OpenDb(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
  if (!problem && sqlite3_db_readonly(db->get(), "main") == 1) {
    problem = Problem{Status::kUnavailable, "the file is read-only", SQLITE_READONLY};
  }
  // Check before changing anything, so a foreign database is moved aside untouched.
  if (!problem) problem = QuickCheck(db->get());
  if (!problem) {
    problem = InTransaction(db->get(), "BEGIN", [&] {
      bool missing = false;
      return CheckTable(db->get(), &missing);
    });
  }
  if (!problem) {
    std::optional<std::string> mode;
    problem = QueryText(db->get(), "PRAGMA journal_mode=WAL", &mode);
    if (!problem && mode != "wal") {
      Log::Warning("Stored settings file " + file.string() + " stays in journal mode '" +
                   mode.value_or("?") + "': WAL is not available there");
    }
  }
  // With WAL, NORMAL syncs at checkpoints only: a committed write survives the process being
  // killed at any moment (it is in the log the next open replays); a power loss or OS crash
  // may lose the last writes since the previous checkpoint, never the file's consistency.
  if (!problem) problem = Exec(db->get(), "PRAGMA synchronous=NORMAL");
  if (!problem) {
    problem = InTransaction(db->get(), "BEGIN IMMEDIATE",
                            [&] { return CheckAndLoad(db->get(), true, values); });
  }
  if (problem && existed && IsWriteRefused(*problem)) {
    db->reset();
    values->Clear();
    if (auto read_problem = LoadReadOnly(file, db, values)) return read_problem;
    *read_only = true;
    return std::nullopt;
  }
  return problem;
}

std::int64_t UnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SettingsFileOpenResult OpenSettingsFile(const fs::path& file) {
  SettingsFileOpenResult result;
  std::error_code ec;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
    Log::Warning("Stored settings file " + file.string() +
                 " is empty (0 bytes); starting a fresh store in it");
  }
  for (int attempt = 1;; ++attempt) {
    std::optional<Problem> problem =
        OpenAndLoad(file, &result.db, &result.values, &result.read_only);
    if (!problem) return result;
    result.db.reset();
    result.values.Clear();
    result.read_only = false;
    if (IsBusy(*problem) && attempt < kOpenAttempts) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
      continue;
    }
    result.status = problem->status;
    result.reason = OneLine(std::move(problem->reason));
    return result;
  }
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
  PruneDamagedCopies(file);
  return true;
}

void PruneDamagedCopies(const fs::path& file, int keep) {
  const std::string prefix = file.filename().string() + ".corrupt-";
  // Copies by their time stamp; a sibling's name carries its suffix after the digits.
  std::vector<std::pair<std::int64_t, std::string>> stamps;
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    std::size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
      ++digits;
    }
    if (digits == 0 || digits > 18) continue;
    stamps.emplace_back(std::stoll(rest.substr(0, digits)), name);
  }
  std::vector<std::int64_t> distinct;
  distinct.reserve(stamps.size());
  for (const auto& [stamp, name] : stamps) distinct.push_back(stamp);
  std::sort(distinct.begin(), distinct.end(), std::greater<>());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() <= static_cast<std::size_t>(std::max(keep, 0))) return;
  const std::int64_t oldest_kept = keep > 0 ? distinct[static_cast<std::size_t>(keep) - 1]
                                            : std::numeric_limits<std::int64_t>::max();
  for (const auto& [stamp, name] : stamps) {
    if (stamp >= oldest_kept) continue;
    fs::remove(file.parent_path() / name, ec);
  }
}

}  // namespace engine
