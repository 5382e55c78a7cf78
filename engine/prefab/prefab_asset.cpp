#include "engine/prefab/prefab_asset.h"

namespace engine {
namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

}  // namespace

std::optional<std::size_t> PrefabAsset::FindNode(std::string_view path) const {
  if (nodes_.empty() || path.empty()) return std::nullopt;
  const std::vector<std::string_view> segments = SplitPath(path);
  auto walk = [&](std::size_t first) -> std::optional<std::size_t> {
    std::size_t node = 0;
    for (std::size_t i = first; i < segments.size(); ++i) {
      std::optional<std::size_t> next;
      for (std::size_t child : nodes_[node].children) {
        if (nodes_[child].name == segments[i]) {
          next = child;
          break;
        }
      }
      if (!next) return std::nullopt;
      node = *next;
    }
    return node;
  };
  // Starting with the root's name reads from the root; otherwise the path is below the root.
  if (segments.front() == nodes_.front().name) {
    if (auto found = walk(1)) return found;
  }
  return walk(0);
}

}  // namespace engine
