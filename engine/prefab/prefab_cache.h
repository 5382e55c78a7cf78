#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/prefab/prefab_loader.h"

namespace engine {

class TypeRegistry;

// Validated prefabs kept for reuse: text that is byte for byte what a file held when it was
// last parsed gives the same asset again without parsing it. Meant for the games of one
// process that read the same files with the same reflection tables (the headless plays of a
// level check), so each file is parsed once however many games build it. A failed parse is
// not kept: it logs again. Thread-safe; the registry must outlive the cache's assets.
class PrefabCache {
 public:
  explicit PrefabCache(std::shared_ptr<const TypeRegistry> types);
  PrefabCache(const PrefabCache&) = delete;
  PrefabCache& operator=(const PrefabCache&) = delete;

  const TypeRegistry& types() const { return *types_; }

  // PrefabLoader::Parse, ParseQuietly and LoadFile, answered from the cache when the text is
  // unchanged.
  PrefabLoadResult Parse(std::string_view text, const std::string& source);
  PrefabLoadResult ParseQuietly(std::string_view text, const std::string& source);
  PrefabLoadResult LoadFile(const std::filesystem::path& file);

  std::size_t size() const;

 private:
  PrefabLoadResult Lookup(std::string_view text, const std::string& source, bool log_errors);

  struct Entry {
    std::string text;
    std::shared_ptr<const PrefabAsset> asset;
  };

  std::shared_ptr<const TypeRegistry> types_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;  // by source
};

}  // namespace engine
