#pragma once

#include <deque>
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
  // Pixels a painter unit: below 1, a smaller copy of a picture whose painter draws in the
  // big one's units (a thumbnail).
  float scale = 1.f;
  Vec2 world_size{1.f, 1.f};  // world units (UI pictures: canvas pixels / 192)
  Vec2 pivot{0.5f, 0.5f};
  float slice_border = 0.f;  // nine-slice border in pixels (panels, buttons)
  std::function<void(RasterCanvas&)> paint;
};

// The process's procedural pictures, addressable by name ("car_red", "icon_restart"...), each
// painted by code on demand. The engine paints none of its own: the game adds its painters at
// start-up, before any prefab naming a picture is read. Entries never move once added, so a
// found entry stays valid.
class ArtKit {
 public:
  // Adds pictures in order; a name the kit already holds keeps its first painter (logged).
  static void Add(std::vector<ArtEntry> entries);
  static const std::deque<ArtEntry>& Entries();
  static const ArtEntry* Find(std::string_view name);
  static std::vector<std::string> Names();
  // Paints the picture; nullopt for an unknown name. A big picture is painted in bands of
  // BandRows(width) rows, so painting never holds more than a band's float buffer beside the
  // picture.
  static std::optional<Image> Generate(std::string_view name);
  // Paints an entry `band_rows` rows at a time (at least its height: at once); the same pixels
  // either way.
  static Image PaintEntry(const ArtEntry& entry, int band_rows);
  static int BandRows(int width);
};

}  // namespace engine::art
