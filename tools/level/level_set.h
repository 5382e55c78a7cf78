#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/addressable_catalogue.h"

namespace tools::level {

// A level file's identity from its name: "level_12.json" is level 12, "bonus_2.json" bonus 2.
struct LevelFileName {
  int number = 0;
  bool bonus = false;
};
std::optional<LevelFileName> ParseLevelFileName(const std::filesystem::path& file);

// "level 12" or "bonus 2", as the tools print them.
std::string LevelLabel(int number, bool bonus);

// The levels of one folder as the game reaches them. The game asks for level N by address
// and its series ends at the first number with no asset; after level N (N >= 10) it may offer
// bonus level N / 10. When the folder sits in an assets tree (an addressables.json above it)
// the addresses are mapped through that catalogue, as the game does; otherwise the files are
// level_<n>.json and bonus_<n>.json in the folder.
class LevelSet {
 public:
  static LevelSet Scan(const std::filesystem::path& folder);

  const std::filesystem::path& folder() const { return folder_; }
  // Where the game looks for the level.
  std::filesystem::path LevelFile(int number, bool bonus) const;
  bool Has(int number, bool bonus) const;
  // N: levels 1..N all have an asset.
  int levelCount() const { return level_count_; }
  // Every numbered level and bonus file in the folder, sorted.
  const std::set<int>& levelNumbers() const { return levels_; }
  const std::set<int>& bonusNumbers() const { return bonuses_; }
  // Bonus numbers levels 1..N can lead to: level / 10 for each level from 10 on.
  std::vector<int> ReachableBonusNumbers() const;
  // The first level from which bonus `number` is offered (number * 10).
  static int FirstLevelReaching(int bonus_number) { return bonus_number * 10; }

 private:
  std::filesystem::path folder_;
  std::optional<std::filesystem::path> assets_root_;
  engine::AddressableCatalogue catalogue_;
  std::set<int> levels_;
  std::set<int> bonuses_;
  int level_count_ = 0;
};

}  // namespace tools::level
