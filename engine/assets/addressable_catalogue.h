#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Maps asset addresses ("Assets/Prefabs/Level/Level 12.prefab") to paths under the assets
// folder ("levels/level_12.json"). Read from assets/addressables.json:
//   {"addresses":  {"Assets/Prefabs/Game.prefab": "scenes/game.json"},
//    "prefixes":   {"Assets/Prefabs/Level/Level ": "levels/level_"},
//    "extensions": {".prefab": ".json"}}
// An exact address wins; otherwise the longest matching prefix is replaced and the rest's
// extension renamed.
class AddressableCatalogue {
 public:
  // False (and *why) when the text is not such a catalogue.
  bool Parse(std::string_view text, std::string* why);

  // The asset path for an address; nullopt when no rule covers it. The result is not yet
  // checked for safety.
  std::optional<std::string> Map(std::string_view address) const;

  std::size_t ruleCount() const { return exact_.size() + prefixes_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> exact_;
  std::vector<std::pair<std::string, std::string>> prefixes_;  // longest first
  std::vector<std::pair<std::string, std::string>> extensions_;
};

}  // namespace engine
