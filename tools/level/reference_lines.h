#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "tools/level/level_issue.h"

namespace tools::level {

using Line = std::vector<engine::Vec2>;

// The reference lines of assets/levels/solutions.json: per level and per bonus level the
// points (canvas pixels) a player can draw to win, one point a fixed step:
//   {"levels": {"1": [[x, y], ...], ...}, "bonus": {"1": [[x, y], ...], ...}}
// Only the tools and tests read it; the game never does.
struct ReferenceLines {
  std::map<int, Line> levels;
  std::map<int, Line> bonus;

  const Line* Find(int number, bool is_bonus) const;
};

// Reads the file; every malformed entry is an issue naming its JSON path and is left out, the
// others are kept. A missing or unparsable file gives no lines and one issue.
ReferenceLines LoadReferenceLines(const std::filesystem::path& file, LevelIssues* issues);

}  // namespace tools::level
