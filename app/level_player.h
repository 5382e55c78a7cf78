#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {
class Engine;
class ManualClock;
class RenderSystem;
class SettingsStore;
}  // namespace engine

namespace inkway {

class GameController;

enum class LevelOutcome { Win, Lose, Timeout };

// "Win", "Lose" or "Timeout".
std::string LevelOutcomeName(LevelOutcome outcome);

struct LevelPlayResult {
  LevelOutcome outcome = LevelOutcome::Timeout;
  // Game seconds from the first WAITDRAW frame of the level to WIN or LOSE (the time limit on
  // a timeout).
  double seconds_to_outcome = 0.0;
};

struct LevelPlayerOptions {
  // The assets folder to play from; empty finds the shipped one.
  std::filesystem::path assets_root;
  // Game seconds a play may take from the first WAITDRAW frame before it counts as a timeout.
  double time_limit = 20.0;
  // Makes the backend a fresh game draws with; empty draws nothing (a null backend). When it
  // returns null the boot fails, so a tool without a display can say so.
  std::function<std::unique_ptr<engine::RenderBackend>()> make_render_backend = nullptr;
  // Simulated ad networks with this profile ("always-fill", "no-fill", ...), answering at frame
  // ends and closing fullscreen ads by themselves; empty: no ad networks at all.
  std::string ads_profile;
  // Where settings.sqlite and analytics.sqlite are kept, and kept after the play; empty: a
  // fresh temporary dir (removed afterwards) with the settings in memory.
  std::filesystem::path data_dir;
};

// Plays levels headless on the real game: the app's services and game scene, fixed 1/60 s
// frames, null audio, a null renderer unless the options give a backend, settings in memory
// and ads that never fill; between two levels it takes the plain reward on the win panel and
// declines every offer, as a player who has already rated the game. A line is fed to the pointer
// one point a frame from the first WAITDRAW frame (down at the first point, a move for each next
// one, up after the last), so physics alone decides the outcome. Used by the level tests and the
// level tools.
class LevelPlayer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit LevelPlayer(LevelPlayerOptions options = {});
  ~LevelPlayer();
  LevelPlayer(const LevelPlayer&) = delete;
  LevelPlayer& operator=(const LevelPlayer&) = delete;

  // Builds level `number` (for a bonus level, the bonus level `number`, reached from level
  // number * 10 by the game's own bonus path), draws `line` (canvas pixels) and runs until the
  // level is won or lost or the time limit passes. An empty line draws nothing. The first call
  // boots the game; later calls go on in the same game, storing the level and building it as a
  // restart does, so a table of levels need not pay for a start-up each.
  LevelPlayResult PlayLevel(int number, bool bonus, const std::vector<engine::Vec2>& line);

  // Lower-level steps for scenarios that look inside a play. Boot starts a fresh game at the
  // stored level `level` (for a bonus, the game then builds bonus level level / 10) and runs
  // until WAITDRAW; false (logged) when the level never gets there.
  bool Boot(int level, bool bonus);
  // Feeds the line from the current frame on, one point a frame, then lifts the finger.
  void DrawLine(const std::vector<engine::Vec2>& line);
  // The single steps of a stroke, one frame each (canvas pixels).
  void Press(engine::Vec2 at);
  void MoveTo(engine::Vec2 to);
  void Release();
  // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  void RunFrames(int n);
  // In the running game: waits for any build in progress, stores the level and builds it (a
  // bonus level through the bonus path), then runs until it is on screen in WAITDRAW.
  bool BuildLevel(int level, bool bonus);
  // Runs until the state leaves PLAY's course for WIN or LOSE or `seconds` pass.
  LevelPlayResult RunToOutcome(double seconds);

  engine::Engine& engine();
  engine::SettingsStore& store();
  engine::RenderSystem& render();
  GameController& game();
  // Game seconds since the fresh game started.
  double now() const;

 private:
  struct World;
  LevelPlayerOptions options_;
  std::unique_ptr<World> world_;
};

}  // namespace inkway
