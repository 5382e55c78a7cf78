#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/sqlite_handle.h"

namespace platform {

inline constexpr char kEventsTableSql[] =
    "CREATE TABLE events(id INTEGER PRIMARY KEY, name TEXT NOT NULL, params TEXT NOT NULL, "
    "logged_at_ms INTEGER NOT NULL)";
inline constexpr char kUserPropertiesTableSql[] =
    "CREATE TABLE user_properties(name TEXT PRIMARY KEY, value TEXT NOT NULL, "
    "set_at_ms INTEGER NOT NULL)";

struct CachedFetch {
  std::int64_t fetched_at_ms = 0;
  std::string values_json;  // the fetched JSON object, as served
};

// The analytics service's local store, analytics.sqlite: events, user properties, the last
// remote-config fetch and the messaging registration token. Used from the service's worker
// thread only. WAL mode so the sqlite3 tool and the analytics tool can read while the game runs.
// Write failures are logged and dropped: analytics never stop the game.
class AnalyticsStore {
 public:
  // Opens (creating) <data_dir>/analytics.sqlite. A damaged file is moved aside and a fresh
  // one started; when no file can be used, or data_dir is empty, the store lives in memory.
  static std::unique_ptr<AnalyticsStore> Open(const std::filesystem::path& data_dir);

  void InsertEvent(const std::string& name, const std::string& params_json,
                   std::int64_t logged_at_ms);
  void UpsertProperty(const std::string& name, const std::string& value, std::int64_t set_at_ms);
  std::optional<CachedFetch> LoadFetch();
  void SaveFetch(const CachedFetch& fetch);
  std::optional<std::string> LoadToken();
  void SaveToken(const std::string& token);

  bool inMemory() const { return in_memory_; }

 private:
  AnalyticsStore(engine::SqliteDb db, bool in_memory);
  bool Prepare();
  void Run(sqlite3_stmt* statement, const char* what);

  engine::SqliteDb db_;
  bool in_memory_;
  engine::SqliteStatement insert_event_;
  engine::SqliteStatement upsert_property_;
  engine::SqliteStatement load_fetch_;
  engine::SqliteStatement save_fetch_;
  engine::SqliteStatement load_token_;
  engine::SqliteStatement save_token_;
};

}  // namespace platform
