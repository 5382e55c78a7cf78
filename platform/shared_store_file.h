#pragma once

#include <string>

#include "engine/storage/sqlite_handle.h"

namespace platform {

// Both the analytics and the attribution stand-ins keep their tables in the data dir's
// analytics.sqlite and open it at start-up on worker threads of their own.
inline constexpr char kSharedStoreFileName[] = "analytics.sqlite";

struct SharedStoreOpen {
  engine::SqliteDb db;
  int rc = 0;  // SQLite result code of the failure, SQLITE_OK on success
  std::string reason;
};

// Opens (creating if needed) a store file in WAL mode and creates `tables_sql` in one immediate
// transaction, so the schema is written under the write lock and a connection opening the file
// at the same moment waits for it. A start-up race that SQLite reports as busy straight away
// (it refuses to wait where waiting could deadlock) is retried a few times.
SharedStoreOpen OpenSharedStore(const std::string& name, const char* tables_sql);

}  // namespace platform
