/*
 * Keeps books instead of drawing: a texture becomes an id and a size, a draw call a count and,
 * while recording is on, a copy of its geometry. BeginFrame resets the per-frame records, so they
 * stay readable after EndFrame.
 */
#include "engine/render/null_render_backend.h"

namespace engine {

TextureId NullRenderBackend::CreateTexture(int width, int height,
                                           std::span<const std::uint8_t> rgba) {
  // A refusal returns 0 and uses up no id; ids count up from 1.
  if (!TexturePixelsFit(width, height, rgba)) return 0;
  const TextureId id = next_texture_++;
  textures_[id] = {width, height};
  return id;
}

TextureId NullRenderBackend::CreateBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) return CreateTexture(width, height, {});  // refused, logged
  const TextureId id = next_texture_++;
  textures_[id] = {width, height};
  return id;
}

void NullRenderBackend::DestroyTexture(TextureId texture) {
  textures_.erase(texture);
}

void NullRenderBackend::BeginFrame(Color clear) {
  last_clear_ = clear;
  draws_.clear();
  draw_call_count_ = 0;
}

void NullRenderBackend::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                      std::span<const int> indices) {
  // Counted before the recording check, so counts hold with keep_draws_ off.
  ++draw_call_count_;
  ++total_draw_calls_;
  if (keep_draws_) {
    draws_.push_back(
        {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
  }
}

bool NullRenderBackend::SaveScreenshot(const std::string& png_path) {
  screenshots_.push_back(png_path);
  return true;
}

// The pointer lasts until that texture is destroyed, as map entries never move.
const NullRenderBackend::TextureInfo* NullRenderBackend::texture(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace engine
