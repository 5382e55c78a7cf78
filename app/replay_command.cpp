/*
 * Loads a recorded attempt, replays it with the run's settings and turns the report into a log
 * line, a printed line and an exit code.
 */
#include "app/replay_command.h"

#include <cstdio>
#include <string>

#include "app/app_runner.h"
#include "app/attempt_replay.h"
#include "app/build_id.h"
#include "app/game_services.h"
#include "engine/app/app_services.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_render_backend.h"
#include "engine/sdl/sdl_window_events.h"

namespace inkway {
namespace {

using engine::Log;

}  // namespace

// options.replay must hold a path: it is dereferenced without a check.
int RunReplay(const AppOptions& options) {
  std::string why;
  const std::optional<Attempt> attempt = ReadAttemptFile(*options.replay, &why);
  if (!attempt) {
    Log::Error("--replay: " + why);
    return kExitFailure;
  }
  // A build mismatch is only a warning. The replay still runs, and from here report.same alone
  // decides the exit code.
  const std::string build = BuildId(engine::AppInfo{}.version);
  if (attempt->build != build) {
    Log::Warning("--replay: recorded by build " + attempt->build + ", replayed on " + build);
  }
  LevelPlayerOptions play;
  play.assets_root = options.assets.value_or(DefaultAssetsRoot());
  play.frame_hz = options.frame_hz;
  play.jitter = options.frame_jitter;
  // With a window, frames go through the SDL backend and after_frame paces them to frame_hz.
  // Headless runs leave both hooks as LevelPlayerOptions sets them up.
  if (!options.headless) {
    play.make_render_backend = []() -> std::unique_ptr<engine::RenderBackend> {
      return engine::CreateSdlRenderBackend();
    };
    play.after_frame = engine::WindowPacer(options.frame_hz);
  }
  const ReplayReport report = ReplayAttempt(*attempt, std::move(play));
  const std::string line = options.replay->string() + ": " + report.ToString();
  Log::Info("Replay " + line);
  std::printf("%s\n", line.c_str());
  return report.same ? kExitOk : kExitFailure;
}

}  // namespace inkway
