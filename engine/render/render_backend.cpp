/*
 * Backend-independent texture helpers: a default blank texture made of zeroed pixels, and a size
 * check that logs what it rejects.
 */
#include "engine/render/render_backend.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {

TextureId RenderBackend::CreateBlankTexture(int width, int height) {
  // Passed on unchanged, so no vector is sized from a negative side.
  if (width <= 0 || height <= 0) return CreateTexture(width, height, {});
  const std::vector<std::uint8_t> transparent(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height) * 4);
  return CreateTexture(width, height, transparent);
}

bool TexturePixelsFit(int width, int height, std::span<const std::uint8_t> rgba) {
  // Surplus bytes are accepted; only too few fail.
  if (width > 0 && height > 0 &&
      rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return true;
  }
  Log::Error("Texture rejected: size " + std::to_string(width) + "x" + std::to_string(height) +
             " does not match its pixels");
  return false;
}

}  // namespace engine
