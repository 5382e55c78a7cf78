#include "engine/art/art_kit.h"

namespace engine::art {

const std::vector<ArtEntry>& ArtKit::Entries() {
  static const std::vector<ArtEntry> kEntries = [] {
    std::vector<ArtEntry> out;
    AddWorldArt(out);
    AddUiArt(out);
    AddBackgroundArt(out);
    return out;
  }();
  return kEntries;
}

const ArtEntry* ArtKit::Find(std::string_view name) {
  for (const ArtEntry& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> ArtKit::Names() {
  std::vector<std::string> out;
  for (const ArtEntry& e : Entries()) out.push_back(e.name);
  return out;
}

std::optional<Image> ArtKit::Generate(std::string_view name) {
  const ArtEntry* e = Find(name);
  if (e == nullptr) return std::nullopt;
  RasterCanvas canvas(e->width, e->height);
  e->paint(canvas);
  return canvas.ToImage();
}

}  // namespace engine::art
