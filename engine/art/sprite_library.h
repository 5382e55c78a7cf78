#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/art_painter.h"
#include "engine/art/image.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"

namespace engine {

// The art kit's pictures as sprites, uploaded to the backend the first time each is asked
// for; a backend that shows nothing (headless) gets blank textures and nothing is painted. Owns
// those textures, so it must go before its backend does: the game uses the one
// RenderSystem::sprites() owns, which is released with the backend in the right order.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(RenderBackend& backend) : backend_(backend) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // An unknown name logs one warning and gives an untextured sprite (drawn as a flat quad),
  // so a typo in content shows up without stopping the game.
  const Sprite& Get(std::string_view name);
  static bool Exists(std::string_view name);
  // A picture painted at run time rather than by the art kit (a trail's still, say), kept
  // under its own name: `paint` runs the first time that name is asked for, never again. An
  // empty picture gives an untextured sprite.
  const Sprite& GetOrPaint(std::string_view name, float pixels_per_unit,
                           const std::function<art::Image()>& paint);
  std::size_t loadedCount() const { return sprites_.size(); }
  // Paints these pictures on a worker thread from now on, so their first Get finds them
  // painted (or waits only for the rest of the painting). Nothing for a backend that shows
  // nothing.
  void PaintAhead(std::span<const std::string> names);

 private:
  RenderBackend& backend_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::unique_ptr<art::ArtPainter> painter_;
};

}  // namespace engine
