#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/analytics/analytics_db.h"

namespace tools::analytics {

// Per level: how often it was started for the first time, restarted (a later line on the same
// level), passed and failed, from the game's level events.
struct LevelCounts {
  int starts = 0;
  int restarts = 0;
  int passes = 0;
  int fails = 0;
};

struct LevelFunnel {
  std::map<std::int64_t, LevelCounts> levels;
  std::map<std::int64_t, LevelCounts> bonus_levels;
  // One line per level event that could not be counted (no level number, say).
  std::vector<std::string> skipped;
};

LevelFunnel BuildLevelFunnel(const std::vector<StoredEvent>& events);

}  // namespace tools::analytics
