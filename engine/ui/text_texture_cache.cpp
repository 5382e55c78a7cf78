/*
 * Maps each text and style to a texture, stamping entries with the frame that last asked for them.
 * Get creates or refreshes entries, and EndFrame uses the stamps to evict before advancing the
 * frame counter.
 */
#include "engine/ui/text_texture_cache.h"

namespace engine {

const TextTextureCache::Entry* TextTextureCache::Get(const std::string& text, int pixel_size,
                                                     bool bold, TextHAlign align) {
  Key key{text, pixel_size, bold, align};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.last_used = frame_;
    // The pointer stays valid until EndFrame or ReleaseAll erases the entry, as std::map does not
    // move its elements.
    return it->second.texture != 0 ? &it->second : nullptr;
  }
  Entry entry;
  entry.last_used = frame_;
  if (auto bitmap = fonts_.Rasterize(text, pixel_size, bold, align)) {
    entry.texture = backend_.CreateTexture(bitmap->width, bitmap->height, bitmap->rgba);
    entry.width = bitmap->width;
    entry.height = bitmap->height;
  }
  // Failures are cached too (texture 0) so a text without a font is not retried every frame.
  auto [it, inserted] = entries_.emplace(std::move(key), entry);
  return it->second.texture != 0 ? &it->second : nullptr;
}

void TextTextureCache::EndFrame() {
  const auto bytes = [](const Entry& e) {
    return static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
  };
  std::size_t idle_bytes = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives frame 130 and is released at the end of frame 131.
    if (frame_ - it->second.last_used > kKeepFrames) {
      if (it->second.texture != 0) backend_.DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      if (it->second.last_used != frame_) idle_bytes += bytes(it->second);
      ++it;
    }
  }
  // Two idle 256x128 textures fill the budget exactly; a third starts eviction. A positive total
  // means some idle entry remains, so `oldest` is always found.
  while (idle_bytes > kIdleBudgetBytes) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.last_used != frame_ &&
          (oldest == entries_.end() || it->second.last_used < oldest->second.last_used)) {
        oldest = it;
      }
    }
    idle_bytes -= bytes(oldest->second);
    if (oldest->second.texture != 0) backend_.DestroyTexture(oldest->second.texture);
    entries_.erase(oldest);
  }
  // Advanced last, because the checks above need frame_ to match entries used in this frame.
  ++frame_;
}

void TextTextureCache::ReleaseAll() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture != 0) backend_.DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace engine
