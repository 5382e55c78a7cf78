#include "app/replay_command.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/app_runner.h"
#include "app/attempt_replay.h"
#include "app/build_id.h"
#include "app/game_services.h"
#include "engine/app/app_services.h"
#include "engine/core/log.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/time/clock.h"

namespace inkway {
namespace {

using engine::Log;

// Holds each frame to 1 / hz of real time and drains the window's events: the replay is the
// only input. Closing the window lets the rest of the play run at once, so the report still
// comes.
class WindowPacer {
 public:
  explicit WindowPacer(double hz) : frame_seconds_(1.0 / hz) {}
  void operator()() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        closed_ = true;
      }
    }
    if (closed_) return;
    const double now = clock_.RealSecondsSinceStartup();
    const double wait = frame_seconds_ - (now - last_);
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    last_ = clock_.RealSecondsSinceStartup();
  }

 private:
  engine::SystemClock clock_;
  double frame_seconds_;
  double last_ = 0.0;
  bool closed_ = false;
};

}  // namespace

int RunReplay(const AppOptions& options) {
  std::string why;
  const std::optional<Attempt> attempt = ReadAttemptFile(*options.replay, &why);
  if (!attempt) {
    Log::Error("--replay: " + why);
    return kExitFailure;
  }
  const std::string build = BuildId(engine::AppInfo{}.version);
  if (attempt->build != build) {
    Log::Warning("--replay: recorded by build " + attempt->build + ", replayed on " + build);
  }
  LevelPlayerOptions play;
  play.assets_root = options.assets.value_or(DefaultAssetsRoot());
  play.frame_hz = options.frame_hz;
  play.jitter = options.frame_jitter;
  if (!options.headless) {
    play.make_render_backend = []() -> std::unique_ptr<engine::RenderBackend> {
      return engine::CreateSdlRenderBackend();
    };
    play.after_frame = WindowPacer(options.frame_hz);
  }
  const ReplayReport report = ReplayAttempt(*attempt, std::move(play));
  const std::string line = options.replay->string() + ": " + report.ToString();
  Log::Info("Replay " + line);
  std::printf("%s\n", line.c_str());
  return report.same ? kExitOk : kExitFailure;
}

}  // namespace inkway
