#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/sqlite_handle.h"
#include "platform/attribution/attribution_types.h"

namespace platform {

// The attribution service's records in analytics.sqlite, in tables of its own:
//   attribution_sessions(id, app_token, environment, log_level, deferred_deeplinks,
//                        send_in_background, started_at_ms)
//   attribution_events(id, token, logged_at_ms)
//   ad_revenue(id, source, amount, currency, network, ad_unit, placement, logged_at_ms)
// The analytics service writes the same file through its own connection, so this one opens it
// in WAL mode with a busy timeout and touches no other table. Worker thread only. When the file
// cannot be used the records are kept in memory, with one warning.
class AttributionStore {
 public:
  static std::unique_ptr<AttributionStore> Open(const std::filesystem::path& data_dir);

  void InsertSession(const AttributionConfig& config, std::int64_t started_at_ms);
  void InsertEvent(const std::string& token, std::int64_t logged_at_ms);
  void InsertAdRevenue(const AttributionAdRevenue& revenue, std::int64_t logged_at_ms);

  bool inMemory() const { return in_memory_; }

 private:
  AttributionStore(engine::SqliteDb db, bool in_memory);
  bool Prepare();
  void Run(sqlite3_stmt* statement, const char* what);

  engine::SqliteDb db_;
  bool in_memory_;
  engine::SqliteStatement insert_session_;
  engine::SqliteStatement insert_event_;
  engine::SqliteStatement insert_revenue_;
};

}  // namespace platform
