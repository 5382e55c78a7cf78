#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/level_player.h"
#include "tools/level/level_set.h"

namespace tools::level {

struct LevelTarget {
  int number = 0;
  bool bonus = false;
};

// Every level 1..N of the set, then every bonus level it has.
std::vector<LevelTarget> AllLevels(const LevelSet& set);

// What happened when a level's reference line was played.
struct CheckOutcome {
  enum class Status { Played, NoAsset, NoLine };

  LevelTarget level;
  Status status = Status::Played;
  inkway::LevelPlayResult play;
  // Warnings and errors the game logged during the play, for a failing level's report.
  std::vector<std::string> log;

  bool won() const { return status == Status::Played && play.outcome == inkway::LevelOutcome::Win; }
  // "level 3: win 4.52 s", "bonus 1: lose 2.10 s", "level 4: timeout 20.00 s",
  // "level 7: no reference line", "level 9: no asset".
  std::string ToString() const;
};

// Plays each target's reference line from `assets_root`/levels/solutions.json headless on the
// real game, a fresh game for every level, calling `each` as every level finishes.
std::vector<CheckOutcome> CheckLevels(const std::filesystem::path& assets_root,
                                      const std::vector<LevelTarget>& targets,
                                      const std::function<void(const CheckOutcome&)>& each = {});

}  // namespace tools::level
