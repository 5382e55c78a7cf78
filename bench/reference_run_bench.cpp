// Every reference line played headless through the level player as the level check plays them
// (one game, each play starting over from a fresh game's state), against the time the
// simulation library spent stepping the same scenes. The ratio (simulated seconds per wall second
// over simulated seconds per simulation second) is the share of the run's wall time that is bare
// simulation: 1 would mean the game around it costs nothing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "app/game_services.h"
#include "app/level_player.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "tools/level/reference_lines.h"

namespace {

struct ReferencePlay {
  int number = 0;
  bool bonus = false;
  const tools::level::Line* line = nullptr;
};

std::vector<ReferencePlay> AllReferencePlays(const tools::level::ReferenceLines& lines) {
  std::vector<ReferencePlay> plays;
  for (const auto& [number, line] : lines.levels) plays.push_back({number, false, &line});
  for (const auto& [number, line] : lines.bonus) plays.push_back({number, true, &line});
  return plays;
}

void BM_HeadlessReferenceRun(benchmark::State& state) {
  tools::level::LevelIssues issues;
  const tools::level::ReferenceLines lines = tools::level::LoadReferenceLines(
      inkway::DefaultAssetsRoot() / "levels" / "solutions.json", &issues);
  const std::vector<ReferencePlay> plays = AllReferencePlays(lines);
  if (plays.empty()) {
    state.SkipWithError("no reference lines");
    return;
  }
  double wall = 0.0;
  double simulation = 0.0;
  double game = 0.0;
  // Wall time of the frames after each play's first one (that one starts what the scene
  // build made), measured from one frame's end to the next.
  double frames = 0.0;
  int wins = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      std::optional<std::chrono::steady_clock::time_point> last_frame_end;
      inkway::LevelPlayerOptions options;
      options.fresh_state_each_play = true;
      options.after_frame = [&frames, &last_frame_end] {
        const auto now = std::chrono::steady_clock::now();
        if (last_frame_end) frames += std::chrono::duration<double>(now - *last_frame_end).count();
        last_frame_end = now;
      };
      inkway::LevelPlayer player(std::move(options));
      // Stepping time of the current game's physics so far; a game booted afresh has its own.
      double game_simulation = 0.0;
      for (const ReferencePlay& play : plays) {
        last_frame_end.reset();
        const int boots = player.boots();
        const double before = player.now();
        const inkway::LevelPlayResult result =
            player.PlayLevel(play.number, play.bonus, *play.line);
        wins += result.outcome == inkway::LevelOutcome::Win;
        const bool rebooted = player.boots() != boots;
        game += rebooted ? player.now() : player.now() - before;
        if (rebooted) simulation += game_simulation;
        const auto* world = player.engine().service<engine::PhysicsWorld>();
        game_simulation = world != nullptr ? world->simulationSeconds() : 0.0;
      }
      simulation += game_simulation;
      state.counters["boots"] = player.boots();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["levels"] = static_cast<double>(plays.size());
  state.counters["wins"] = wins / runs;
  state.counters["game_s"] = game / runs;
  state.counters["wall_s"] = wall / runs;
  state.counters["simulation_s"] = simulation / runs;
  state.counters["frames_s"] = frames / runs;
  // What the frames cost beside the simulation step (game components, rendering, services).
  state.counters["frames_outside_step_s"] = (frames - simulation) / runs;
  // (game / wall) / (game / simulation)
  state.counters["ratio"] = wall > 0.0 ? simulation / wall : 0.0;
}

BENCHMARK(BM_HeadlessReferenceRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
