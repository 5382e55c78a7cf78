#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/load_error.h"

namespace engine {

class Engine;
class GameObject;
class TypeRegistry;

struct PrefabLoadResult {
  std::shared_ptr<const PrefabAsset> asset;  // null on any error
  std::vector<LoadError> errors;

  bool ok() const { return asset != nullptr; }
  std::string message() const { return SummarizeErrors(errors); }
};

struct PrefabInstanceResult {
  GameObject* root = nullptr;  // null on any error; then nothing was added to the scene
  std::vector<LoadError> errors;

  bool ok() const { return root != nullptr; }
  std::string message() const { return SummarizeErrors(errors); }
};

// Reads prefab files (the object trees levels and templates are made of), checks every value
// and reference against the registry, and instantiates them. A file with any error is refused
// as a whole with one error line in the log; nothing reaches the scene.
class PrefabLoader {
 public:
  // Objects nested deeper than this are refused (a runaway or hostile file).
  static constexpr int kMaxDepth = 64;
  static constexpr std::size_t kMaxObjects = 4096;

  explicit PrefabLoader(const TypeRegistry& registry) : registry_(registry) {}

  // `source` names the file in messages.
  PrefabLoadResult Parse(std::string_view text, const std::string& source) const;
  // Parse without the error line in the log, for a caller that reports the result itself
  // later (a level read ahead on a worker is reported by the load that asks for it).
  PrefabLoadResult ParseQuietly(std::string_view text, const std::string& source) const;
  PrefabLoadResult LoadFile(const std::filesystem::path& file) const;

  // Builds the tree under `parent` (a root when null) inside one construction batch, so every
  // Awake sees all fields and references set. Returns the new root.
  GameObject* Instantiate(const PrefabAsset& asset, Engine& engine,
                          GameObject* parent = nullptr) const;
  // LoadFile, then Instantiate.
  PrefabInstanceResult Instantiate(const std::filesystem::path& file, Engine& engine,
                                   GameObject* parent = nullptr) const;

  // The tree as prefab JSON, references written as paths from `root`. Components of types
  // not registered are left out.
  nlohmann::json Dump(const GameObject& root, std::vector<std::string>* warnings = nullptr) const;

 private:
  const TypeRegistry& registry_;
};

}  // namespace engine
