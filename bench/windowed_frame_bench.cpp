// CPU time of every frame with the SDL software renderer offscreen while levels are built, their
// reference lines drawn and the cars driven to their flags, as a player goes from level to
// level: the 99th percentile and the worst frame. Start-up is not counted (another bench).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/game_services.h"
#include "app/level_player.h"
#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/engine_service.h"
#include "engine/render/render_system.h"
#include "engine/sdl/sdl_render_backend.h"
#include "game/art/game_art.h"
#include "tools/level/reference_lines.h"

namespace {

// Levels with little and much on screen: plain slopes, traps, several cars.
constexpr int kLevels[] = {1, 7, 15, 26, 38, 52};

// Wall time from one frame's end to the next: the whole frame, since the player runs frames
// back to back.
class FrameTimer final : public engine::EngineService {
 public:
  using Clock = std::chrono::steady_clock;

  void EndFrame(engine::Engine&) override {
    const Clock::time_point now = Clock::now();
    if (last_ != Clock::time_point{}) {
      frames_ms.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    }
    last_ = now;
  }
  void Restart() { last_ = Clock::now(); }

  std::vector<double> frames_ms;

 private:
  Clock::time_point last_{};
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::llround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(index, values.size() - 1)];
}

void BM_WindowedFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  tools::level::LevelIssues issues;
  const tools::level::ReferenceLines lines = tools::level::LoadReferenceLines(
      inkway::DefaultAssetsRoot() / "levels" / "solutions.json", &issues);
  std::vector<double> frames;
  for (auto _ : state) {
    inkway::LevelPlayerOptions options;
    options.make_render_backend = []() -> std::unique_ptr<engine::RenderBackend> {
      return engine::CreateSdlRenderBackend();
    };
    inkway::LevelPlayer player(options);
    if (!player.Boot(kLevels[0], false)) {
      state.SkipWithError("the game did not boot");
      return;
    }
    // As the game does in a window: the levels' pictures painted on a worker meanwhile.
    player.engine().service<engine::RenderSystem>()->sprites().PaintAhead(inkway::WorldArtNames());
    auto& timer = player.engine().AddService(std::make_unique<FrameTimer>());
    timer.Restart();
    for (int level : kLevels) {
      const tools::level::Line* line = lines.Find(level, false);
      if (line == nullptr) continue;
      player.PlayLevel(level, false, *line);
      player.RunFrames(60);  // the win panel comes in
    }
    frames.insert(frames.end(), timer.frames_ms.begin(), timer.frames_ms.end());
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["max_ms"] = Percentile(frames, 1.0);
}

BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
