#include "engine/art/art_kit.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::art {
namespace {

std::deque<ArtEntry>& Catalogue() {
  static std::deque<ArtEntry> entries;
  return entries;
}

}  // namespace

void ArtKit::Add(std::vector<ArtEntry> entries) {
  for (ArtEntry& entry : entries) {
    if (Find(entry.name) != nullptr) {
      Log::Warning("Art kit: picture '" + entry.name + "' is already painted; kept the first");
      continue;
    }
    Catalogue().push_back(std::move(entry));
  }
}

const std::deque<ArtEntry>& ArtKit::Entries() {
  return Catalogue();
}

const ArtEntry* ArtKit::Find(std::string_view name) {
  for (const ArtEntry& e : Catalogue()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> ArtKit::Names() {
  std::vector<std::string> out;
  for (const ArtEntry& e : Catalogue()) out.push_back(e.name);
  return out;
}

std::optional<Image> ArtKit::Generate(std::string_view name) {
  const ArtEntry* e = Find(name);
  if (e == nullptr) return std::nullopt;
  return PaintEntry(*e, BandRows(e->width));
}

int ArtKit::BandRows(int width) {
  // A band's float buffer: 16 bytes a pixel. A backdrop (540 x 960) would need 8 MB whole.
  constexpr std::size_t kBandBytes = std::size_t{512} << 10;
  const std::size_t row_bytes = static_cast<std::size_t>(std::max(1, width)) * 16;
  return static_cast<int>(std::max<std::size_t>(1, kBandBytes / row_bytes));
}

Image ArtKit::PaintEntry(const ArtEntry& entry, int band_rows) {
  const int width = std::max(1, entry.width);
  const int height = std::max(1, entry.height);
  if (band_rows >= height || band_rows < 1) {
    RasterCanvas canvas(width, height, entry.scale, 0, height);
    entry.paint(canvas);
    return canvas.ToImage();
  }
  // Painters are pure functions of the canvas, so each band runs the painter again and keeps
  // only its own rows: the same pixels as painting the whole at once.
  Image picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int row = 0; row < height; row += band_rows) {
    RasterCanvas band(width, height, entry.scale, row, std::min(height, row + band_rows));
    entry.paint(band);
    band.CopyRowsInto(picture);
  }
  return picture;
}

}  // namespace engine::art
