/*
 * Finds the shared owner behind a raw value pointer by scanning the kept entries, and counts those
 * entries under the lock.
 */
#include "engine/assets/parsed_text_cache.h"

namespace engine {

// Takes no lock itself: Get calls it with mutex_ already held, and locking that mutex again would
// be undefined.
std::shared_ptr<const void> ParsedTextCache::Holding(const void* value) const {
  if (value == nullptr) return nullptr;
  for (const auto& [key, entry] : entries_) {
    if (entry.value.get() == value) return entry.value;
  }
  return nullptr;
}

std::size_t ParsedTextCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace engine
