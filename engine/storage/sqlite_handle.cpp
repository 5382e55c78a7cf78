/*
 * Frees SQLite handles; sqlite3_close_v2 defers the real close until outstanding statements are
 * finalized.
 */
#include "engine/storage/sqlite_handle.h"

#include <sqlite3.h>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

}  // namespace engine
