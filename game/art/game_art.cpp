/*
 * Collects the entries of the three painter groups for the engine's art kit, and lists the world
 * group's names by building its entries afresh, without painting them.
 */
#include "game/art/game_art.h"

namespace inkway {

void RegisterGameArt() {
  // A static's initialiser runs once, even with several threads here, so no entry is added twice.
  static const bool added = [] {
    std::vector<engine::art::ArtEntry> entries;
    art::AddWorldArt(entries);
    art::AddUiArt(entries);
    art::AddBackgroundArt(entries);
    engine::art::ArtKit::Add(std::move(entries));
    return true;
  }();
  (void)added;
}

std::vector<std::string> WorldArtNames() {
  std::vector<engine::art::ArtEntry> entries;
  art::AddWorldArt(entries);
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const engine::art::ArtEntry& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace inkway
