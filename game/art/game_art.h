#pragma once

#include <string>
#include <vector>

#include "engine/art/art_kit.h"

namespace inkway {

// Adds every picture of the game (cars, traps, flags, figures, backdrops, the interface) to
// the engine's art kit. Once per process: later calls do nothing. RegisterGameComponents calls
// it, so whatever can read the game's prefabs knows the pictures they name.
void RegisterGameArt();

// The pictures levels are built from (cars, terrain, traps, flags, pickups): what a window
// paints ahead of play.
std::vector<std::string> WorldArtNames();

}  // namespace inkway

namespace inkway::art {

// Painters, grouped by where the pictures are used.
void AddWorldArt(std::vector<engine::art::ArtEntry>& out);
void AddUiArt(std::vector<engine::art::ArtEntry>& out);
void AddBackgroundArt(std::vector<engine::art::ArtEntry>& out);

}  // namespace inkway::art
