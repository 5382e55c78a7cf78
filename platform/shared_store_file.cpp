/*
 * Opens a SQLite file and creates its tables, trying again only while SQLite reports contention.
 * Each attempt uses a fresh connection: open, set the busy timeout, then run the schema step. The
 * first success returns the live handle; a failure returns an empty one with the last code and
 * message.
 */
#include "platform/shared_store_file.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kAttempts = 20;

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The reason is taken before any rollback, whose own message ("no transaction is active")
// would hide the real cause (a full disk, say).
int CreateSchema(sqlite3* db, const char* tables_sql, std::string* reason) {
  int rc = Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  if (rc == SQLITE_OK) {
    rc = Exec(db, "BEGIN IMMEDIATE;");
    if (rc != SQLITE_OK) {
      *reason = sqlite3_errmsg(db);
      return rc;
    }
    rc = Exec(db, tables_sql);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT;");
  }
  if (rc != SQLITE_OK) {
    *reason = sqlite3_errmsg(db);
    // Some errors, such as a full disk, can end the transaction by themselves. Autocommit is 0
    // only while one is still open.
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK;");
  }
  return rc;
}

}  // namespace

SharedStoreOpen OpenSharedStore(const std::string& name, const char* tables_sql) {
  SharedStoreOpen out;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    sqlite3* raw = nullptr;
    out.rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open usually still yields a handle that has to be closed, so it is owned before the
    // code is checked.
    out.db.reset(raw);
    if (out.rc == SQLITE_OK) {
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      out.rc = CreateSchema(raw, tables_sql, &out.reason);
      if (out.rc == SQLITE_OK) {
        out.reason.clear();
        return out;
      }
    } else {
      out.reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(out.rc);
    }
    out.db.reset();
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = out.rc & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * (attempt + 1)));
  }
  return out;
}

}  // namespace platform
