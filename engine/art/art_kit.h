#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/image.h"
#include "engine/art/raster_canvas.h"
#include "engine/core/math.h"

namespace engine::art {

// How a named picture is made and how big it is in the world.
struct ArtEntry {
  std::string name;
  int width = 0;  // pixels
  int height = 0;
  Vec2 world_size{1.f, 1.f};  // world units (UI pictures: canvas pixels / 192)
  Vec2 pivot{0.5f, 0.5f};
  float slice_border = 0.f;  // nine-slice border in pixels (panels, buttons)
  std::function<void(RasterCanvas&)> paint;
};

// The game's procedural pictures, addressable by name: "car_red", "wheel", "flag",
// "icon_restart", "background_1"... Every picture is painted by our code on demand.
class ArtKit {
 public:
  static const std::vector<ArtEntry>& Entries();
  static const ArtEntry* Find(std::string_view name);
  static std::vector<std::string> Names();
  // Paints the picture; nullopt for an unknown name.
  static std::optional<Image> Generate(std::string_view name);
};

// Painters, grouped by where the pictures are used.
void AddWorldArt(std::vector<ArtEntry>& out);
void AddUiArt(std::vector<ArtEntry>& out);
void AddBackgroundArt(std::vector<ArtEntry>& out);

}  // namespace engine::art
