/*
 * Finds which levels a folder offers and where each one's file lies. Scan first looks for a usable
 * address catalogue, then lists the numbered files, then counts the unbroken series from level 1.
 * Has and LevelFile use the same lookup as that count, so the catalogue must be in place before it
 * starts.
 */
#include "tools/level/level_set.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/assets/addressable_loader.h"
#include "engine/assets/asset_paths.h"
#include "game/flow/game_controller.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

// Takes plain digits only: "07", "+3", "12a" and numbers too large for an int all fail, and `*out`
// is then left as it was.
bool ParsePositive(std::string_view text, int* out) {
  if (text.empty() || text[0] == '0') return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return false;
  *out = value;
  return true;
}

// The assets folder above `folder` (within a few steps) holding the address catalogue.
std::optional<fs::path> FindCatalogueRoot(const fs::path& folder) {
  // Tries at most three paths, moving one parent up each time, and stops early at the root, whose
  // parent is itself. File errors count as not found.
  std::error_code ec;
  fs::path dir = fs::absolute(folder, ec);
  for (int i = 0; i < 3 && !dir.empty(); ++i) {
    if (fs::is_regular_file(dir / engine::AddressableLoader::kCatalogueFile, ec)) return dir;
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<LevelFileName> ParseLevelFileName(const fs::path& file) {
  if (file.extension() != ".json") return std::nullopt;
  const std::string stem = file.stem().string();
  LevelFileName name;
  std::string_view rest;
  if (stem.starts_with("level_")) {
    // Both prefixes are six characters long. `rest` points into `stem`, which has to outlive it.
    rest = std::string_view(stem).substr(6);
  } else if (stem.starts_with("bonus_")) {
    rest = std::string_view(stem).substr(6);
    name.bonus = true;
  } else {
    return std::nullopt;
  }
  if (!ParsePositive(rest, &name.number)) return std::nullopt;
  return name;
}

std::string LevelLabel(int number, bool bonus) {
  return (bonus ? "bonus " : "level ") + std::to_string(number);
}

// The root is set only when the catalogue was both read and parsed; otherwise lookups stay in the
// folder. The count stops at the first gap: without a catalogue, files 1, 2 and 4 give a count of
// 2, though 4 is still among the level numbers. A folder that cannot be opened adds no numbers.
LevelSet LevelSet::Scan(const fs::path& folder) {
  LevelSet set;
  set.folder_ = folder;
  if (auto root = FindCatalogueRoot(folder)) {
    std::string text;
    std::string why;
    if (engine::ReadTextFile(*root / engine::AddressableLoader::kCatalogueFile, &text, &why) &&
        set.catalogue_.Parse(text, &why)) {
      set.assets_root_ = *root;
    }
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (auto name = ParseLevelFileName(it->path())) {
      (name->bonus ? set.bonuses_ : set.levels_).insert(name->number);
    }
  }
  while (set.Has(set.level_count_ + 1, false)) ++set.level_count_;
  return set;
}

// Gives a path whether or not a file exists there. An address the catalogue does not map falls
// back to the plain name in the folder.
fs::path LevelSet::LevelFile(int number, bool bonus) const {
  if (assets_root_) {
    // A default-constructed controller supplies the address prefixes, so they are not repeated
    // here.
    const inkway::GameController defaults;
    const std::string prefix =
        bonus ? defaults.prefixBonusAddressablePath : defaults.prefixAddressablePath;
    if (auto mapped = catalogue_.Map(prefix + std::to_string(number) + ".prefab")) {
      return *assets_root_ / *mapped;
    }
  }
  return folder_ / ((bonus ? "bonus_" : "level_") + std::to_string(number) + ".json");
}

bool LevelSet::Has(int number, bool bonus) const {
  std::error_code ec;
  return fs::is_regular_file(LevelFile(number, bonus), ec);
}

// Steps through the tens: 25 levels ask about 10 and 20, and fewer than 10 give an empty list.
std::vector<int> LevelSet::ReachableBonusNumbers() const {
  std::vector<int> numbers;
  for (int level = 10; level <= level_count_; level += 10) {
    numbers.push_back(inkway::GameController::getBonusLevel(level));
  }
  return numbers;
}

}  // namespace tools::level
