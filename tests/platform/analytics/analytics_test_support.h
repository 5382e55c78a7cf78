#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sqlite_query.h"

namespace platform::testing_support {

// Rows of a query through a separate read-only connection, as the sqlite3 tool sees the store.
inline std::vector<std::vector<std::string>> Query(const std::filesystem::path& file,
                                                   const std::string& sql) {
  return engine::testing::QueryRows(file, sql);
}

}  // namespace platform::testing_support
