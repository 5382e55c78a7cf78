#include "platform/shared_store_file.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr int kAttempts = 5;

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int CreateSchema(sqlite3* db, const char* tables_sql) {
  int rc = Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  if (rc != SQLITE_OK) return rc;
  rc = Exec(db, "BEGIN IMMEDIATE;");
  if (rc != SQLITE_OK) return rc;
  rc = Exec(db, tables_sql);
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT;");
  if (rc != SQLITE_OK) Exec(db, "ROLLBACK;");
  return rc;
}

}  // namespace

SharedStoreOpen OpenSharedStore(const std::string& name, const char* tables_sql) {
  SharedStoreOpen out;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    sqlite3* raw = nullptr;
    out.rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    out.db.reset(raw);
    if (out.rc == SQLITE_OK) {
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      out.rc = CreateSchema(raw, tables_sql);
    }
    if (out.rc == SQLITE_OK) {
      out.reason.clear();
      return out;
    }
    out.reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(out.rc);
    out.db.reset();
    const int primary = out.rc & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * (attempt + 1)));
  }
  return out;
}

}  // namespace platform
