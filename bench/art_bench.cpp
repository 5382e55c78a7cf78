// Painting every picture of the game once, what a process pays before it can show them all.
// The checksum (FNV-1a over every picture's pixels) shows a faster painter paints the same.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/art/art_kit.h"
#include "game/art/game_art.h"

namespace {

void BM_PaintAllArt(benchmark::State& state) {
  inkway::RegisterGameArt();
  std::uint32_t checksum = 2166136261u;
  double bytes = 0.0;
  for (auto _ : state) {
    checksum = 2166136261u;
    bytes = 0.0;
    for (const std::string& name : engine::art::ArtKit::Names()) {
      const auto image = engine::art::ArtKit::Generate(name);
      bytes += static_cast<double>(image->rgba.size());
      for (std::uint8_t byte : image->rgba) checksum = (checksum ^ byte) * 16777619u;
    }
  }
  state.counters["checksum"] = static_cast<double>(checksum);
  state.counters["MB"] = bytes / (1024.0 * 1024.0);
  state.counters["pictures"] = static_cast<double>(engine::art::ArtKit::Names().size());
}

BENCHMARK(BM_PaintAllArt)->Unit(benchmark::kMillisecond);

}  // namespace
