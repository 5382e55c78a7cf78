#include "engine/prefab/prefab_asset.h"

namespace engine {

std::optional<std::size_t> PrefabAsset::FindNode(std::string_view path) const {
  if (nodes_.empty() || path.empty()) return std::nullopt;
  // Walks the '/'-separated names of `path` from segment `from` on, without splitting it up.
  auto walk = [&](std::string_view rest) -> std::optional<std::size_t> {
    std::size_t node = 0;
    for (;;) {
      const std::size_t slash = rest.find('/');
      const std::string_view name = rest.substr(0, slash);
      std::optional<std::size_t> next;
      for (std::size_t child : nodes_[node].children) {
        if (nodes_[child].name == name) {
          next = child;
          break;
        }
      }
      if (!next) return std::nullopt;
      node = *next;
      if (slash == std::string_view::npos) return node;
      rest.remove_prefix(slash + 1);
    }
  };
  // Starting with the root's name reads from the root; otherwise the path is below the root.
  const std::size_t first_slash = path.find('/');
  if (path.substr(0, first_slash) == nodes_.front().name) {
    if (first_slash == std::string_view::npos) return 0;
    if (auto found = walk(path.substr(first_slash + 1))) return found;
  }
  return walk(path);
}

}  // namespace engine
