// Renders every art-kit picture on one sheet through the SDL backend, offscreen. Set
// INKWAY_ART_SHEET=path.png to keep the sheet (docs/art_kit.png is made this way).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/art/art_kit.h"
#include "engine/art/sprite_library.h"
#include "engine/render/triangle_batch.h"
#include "engine/sdl/sdl_render_backend.h"
#include "game/art/game_art.h"

namespace engine {
namespace {

// Lays the pictures out row by row, left to right. With 8 columns and a cell of 150, index 10
// lands in column 2, row 1, centred at (375, 225).
void DrawSheet(RenderBackend& backend, SpriteLibrary& library, int columns, float cell) {
  const std::vector<std::string> names = art::ArtKit::Names();
  backend.BeginFrame({0.93f, 0.94f, 0.97f, 1.f});
  TriangleBatch batch;
  const auto per_row = static_cast<std::size_t>(columns);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t column = i % per_row;
    const std::size_t row = i / per_row;
    const float cx = (static_cast<float>(column) + 0.5f) * cell;
    const float cy = (static_cast<float>(row) + 0.5f) * cell;
    const Sprite& s = library.Get(names[i]);
    // Icons are white; show them on a dark tile.
    const bool icon = names[i].rfind("icon_", 0) == 0;
    const Color tile = icon ? Color{0.3f, 0.33f, 0.45f, 1.f} : Color{1.f, 1.f, 1.f, 1.f};
    // The tile covers 94% of the cell, 141 of 150 pixels, which leaves a gap between neighbours.
    const Vec2 tq[4] = {{cx - cell * 0.47f, cy - cell * 0.47f},
                        {cx + cell * 0.47f, cy - cell * 0.47f},
                        {cx + cell * 0.47f, cy + cell * 0.47f},
                        {cx - cell * 0.47f, cy + cell * 0.47f}};
    batch.AddQuad(tq, tile);
    // Flushed on its own because a flush draws with one texture: the tile has none, the picture
    // brings its own. Doing it first also puts the tile behind the picture.
    batch.Flush(backend);
    // Scales the longer side to 90% of the cell and keeps the proportions: a 300x150 picture in a
    // 150 cell gets 0.45 and is drawn 135x67.5.
    const float fit = cell * 0.9f / static_cast<float>(std::max(s.texture_width, s.texture_height));
    const Vec2 half{static_cast<float>(s.texture_width) * fit * 0.5f,
                    static_cast<float>(s.texture_height) * fit * 0.5f};
    const Vec2 q[4] = {{cx - half.x, cy - half.y},
                       {cx + half.x, cy - half.y},
                       {cx + half.x, cy + half.y},
                       {cx - half.x, cy + half.y}};
    batch.AddQuad(q, {1.f, 1.f, 1.f, 1.f});
    batch.Flush(backend, s.texture);
  }
  backend.EndFrame();
}

TEST(ArtContactSheet, RendersEveryPictureToPng) {
  inkway::RegisterGameArt();
  // The last argument 0 keeps a driver already chosen in the environment. It must be set before
  // the backend starts SDL video.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int columns = 8;
  const float cell = 150.f;
  // Rounds up so that a partly filled last row still gets its space: 33 pictures in 8 columns need
  // 5 rows.
  const int rows = static_cast<int>((art::ArtKit::Names().size() + columns - 1) / columns);
  WindowOptions options;
  options.width = static_cast<int>(cell) * columns;
  options.height = static_cast<int>(cell) * rows;
  options.vsync = false;
  auto backend = CreateSdlRenderBackend(options);
  if (!backend) GTEST_SKIP() << "SDL video is not available";
  {
    // The library owns textures made by the backend, so the inner scope ends it while the backend
    // is still alive.
    SpriteLibrary library(*backend);
    DrawSheet(*backend, library, columns, cell);
    const char* keep = std::getenv("INKWAY_ART_SHEET");
    // The process id keeps test runs going on at the same time from overwriting each other's
    // temporary file.
    const std::filesystem::path path =
        keep ? std::filesystem::path(keep)
             : std::filesystem::temp_directory_path() /
                   ("inkway_art_sheet_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // Only the eight-byte PNG signature is compared, not the picture. A file that could not be
    // read leaves the zeros in sig and fails here too.
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    if (!keep) std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace engine
