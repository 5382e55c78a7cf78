/*
 * Keeps parsed prefabs in a map keyed by source name, with one mutex around each access to it.
 * Parse, ParseQuietly and readable files from LoadFile go through Lookup, which returns the stored
 * asset or runs a PrefabLoader and stores a success.
 */
#include "engine/prefab/prefab_cache.h"

#include <utility>

#include "engine/assets/asset_paths.h"

namespace engine {

PrefabCache::PrefabCache(std::shared_ptr<const TypeRegistry> types) : types_(std::move(types)) {}

PrefabLoadResult PrefabCache::Parse(std::string_view text, const std::string& source) {
  return Lookup(text, source, /*log_errors=*/true);
}

PrefabLoadResult PrefabCache::ParseQuietly(std::string_view text, const std::string& source) {
  return Lookup(text, source, /*log_errors=*/false);
}

PrefabLoadResult PrefabCache::Lookup(std::string_view text, const std::string& source,
                                     bool log_errors) {
  {
    std::lock_guard lock(mutex_);
    // A known source with different text is a miss and gets parsed again.
    if (auto it = entries_.find(source); it != entries_.end() && it->second.text == text) {
      return {it->second.asset, {}};
    }
  }
  // Parsed outside the lock: two games reading the same new file both parse it, once.
  const PrefabLoader loader(*types_);
  PrefabLoadResult result =
      log_errors ? loader.Parse(text, source) : loader.ParseQuietly(text, source);
  // A failure leaves the earlier entry in place, so restoring the old text hits again.
  if (result.ok()) {
    std::lock_guard lock(mutex_);
    entries_[source] = Entry{std::string(text), result.asset};
  }
  return result;
}

PrefabLoadResult PrefabCache::LoadFile(const std::filesystem::path& file) {
  std::string text;
  std::string why;
  // An unreadable file is the loader's to report.
  if (!ReadTextFile(file, &text, &why)) return PrefabLoader(*types_).LoadFile(file);
  // The path as spelled becomes the key: "a.json" and "./a.json" get separate entries.
  return Parse(text, file.string());
}

std::size_t PrefabCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace engine
