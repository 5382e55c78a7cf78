#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools::analytics {

struct StoredEvent {
  std::int64_t id = 0;
  std::string name;
  // [name, value] pairs in logged order; empty and `damage` set when the stored text is not one.
  std::vector<std::pair<std::string, nlohmann::json>> params;
  std::int64_t logged_at_ms = 0;
  std::string damage;
};

struct StoredProperty {
  std::string name;
  std::string value;
  std::int64_t set_at_ms = 0;
};

// Reads a data dir's analytics.sqlite through a read-only connection, so it can be used while
// the game runs and never changes the file. Failures come back as a message naming the file.
class AnalyticsDb {
 public:
  // nullopt with `error` set when the store is missing or is not an analytics store.
  static std::optional<AnalyticsDb> Open(const std::filesystem::path& data_dir, std::string* error);

  bool ReadEvents(std::vector<StoredEvent>* out, std::string* error) const;
  bool ReadProperties(std::vector<StoredProperty>* out, std::string* error) const;

 private:
  explicit AnalyticsDb(std::filesystem::path file) : file_(std::move(file)) {}
  std::filesystem::path file_;
};

}  // namespace tools::analytics
