#include "engine/art/art_kit.h"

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
  RasterCanvas canvas(e->width, e->height);
  e->paint(canvas);
  return canvas.ToImage();
}

}  // namespace engine::art
