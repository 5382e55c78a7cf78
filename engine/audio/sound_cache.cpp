/*
 * Keeps one process-wide map from key to synthesized groups, filled on first request; entries are
 * never erased, so returned references stay valid.
 */
#include "engine/audio/sound_cache.h"

#include <map>
#include <mutex>

namespace engine {

const std::vector<SoundGroup>& CachedSoundGroups(
    const std::string& key, const std::function<std::vector<SoundGroup>()>& synthesize) {
  static std::mutex mutex;
  static std::map<std::string, std::vector<SoundGroup>, std::less<>> cache;  // nodes stay put
  // Held during synthesis too, so racing callers share one result; synthesize must not call back
  // into this function.
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, synthesize()).first;
  return it->second;
}

}  // namespace engine
