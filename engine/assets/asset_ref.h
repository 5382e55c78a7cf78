#pragma once

#include <string>

namespace engine {

// A reference to an asset by its path under the assets folder ("sprites/flag.png"); empty
// means none. Paths are data, so loading refuses any that could leave the assets folder.
struct AssetRef {
  std::string path;

  bool empty() const { return path.empty(); }
  friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

}  // namespace engine
