#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "game/progress/stored_keys.h"

namespace engine {
class Engine;
class GameObject;
class ManualClock;
class RenderSystem;
class SettingsStore;
}  // namespace engine

namespace inkway {

class GameController;

enum class LevelOutcome { Win, Lose, Timeout };

// "Win", "Lose" or "Timeout".
std::string LevelOutcomeName(LevelOutcome outcome);

// The stored keys of the SDK's session records (first run, first open, session, days since
// install...): written once by each launch's start-up, and left as they are when a play starts
// over in the same game.
std::vector<std::string_view> SdkSessionRecordKeys();

struct LevelPlayResult {
  LevelOutcome outcome = LevelOutcome::Timeout;
  // Game seconds from the level's build to WIN or LOSE (the time limit on a timeout), and the
  // same in fixed steps.
  double seconds_to_outcome = 0.0;
  std::int64_t steps_to_outcome = 0;
};

// A stroke as fixed steps take it, each event's step counted from the level's build (1 = the
// first step after it), positions in canvas pixels. A line of n points is pressed on step 1,
// moved on one point a step and lifted on step n + 1.
std::vector<engine::StepPointerEvent> StrokeOfLine(const std::vector<engine::Vec2>& line);

struct LevelPlayerOptions {
  // The assets folder to play from; empty finds the shipped one.
  std::filesystem::path assets_root;
  // Game seconds a play may take from the first WAITDRAW frame before it counts as a timeout.
  double time_limit = 20.0;
  // Frames a second of game time. With jitter each frame lasts between half and one and a half
  // of 1 / frame_hz, drawn from a fixed seed so a run still repeats; what a level does never
  // depends on either.
  double frame_hz = 60.0;
  bool jitter = false;
  // Makes the backend a fresh game draws with; empty draws nothing (a null backend). When it
  // returns null the boot fails, so a tool without a display can say so.
  std::function<std::unique_ptr<engine::RenderBackend>()> make_render_backend = nullptr;
  // Simulated ad networks with this profile ("always-fill", "no-fill", ...), answering at frame
  // ends and closing fullscreen ads by themselves; empty: "no-fill" (no ad ever loads).
  std::string ads_profile;
  // Where settings.sqlite and analytics.sqlite are kept, and kept after the play; empty: the
  // settings and the SDK's records live in memory for the play and nothing is written.
  std::filesystem::path data_dir;
  // Stored before the game starts (the car and background an attempt was played with).
  std::vector<std::pair<StoredInt, std::int32_t>> stored_ints;
  // Called after every frame: a window paces the frames and drains its events here.
  std::function<void()> after_frame = nullptr;
  // Boots as a new player's first start: the loading screen runs its course (with the app-open
  // ad when one is ready) and no rating is stored, so levels 5, 10 and 15 ask for one.
  bool fresh_start = false;
  // Every play after the first starts over in the same game from the state a fresh game's play
  // starts from, instead of going on from the last one: the old play ends where it stands (no
  // end-of-level screen runs), its objects go, a new physics world takes the level, the
  // settings are put back as the first boot left them (with the play's level) and the pointer
  // is lifted. A table of plays then pays for one start-up, and each play's outcome is the one
  // a fresh game gives. Where that cannot be vouched for (a data dir, a fresh start, ads that
  // fill, jittered frames, a stored rating that asks for one, or a play that left something in
  // the physics world) the play boots a fresh game instead.
  bool fresh_state_each_play = false;
};

// Plays levels headless on the real game: the app's services and game scene, frames of the
// options' rate (1/60 s by default), null audio, a null renderer unless the options give a
// backend, settings in memory and ads that never fill; between two levels it takes the plain
// reward on the win panel and declines every offer, as a player who has already rated the game.
// A line is fed to the pointer one point a fixed step from the level's build (down at the first
// point, a move for each next one, up after the last), so physics alone decides the outcome.
// Used by the level tests and the level tools.
class LevelPlayer {
 public:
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
  // The same with a stroke given step by step (a recorded attempt).
  LevelPlayResult PlayStroke(int number, bool bonus,
                             const std::vector<engine::StepPointerEvent>& stroke);

  // Gets level `number` (a bonus level: the stored level number * 10 and bonus) ready for a
  // line in WAITDRAW: the first call boots; later ones start over in the same game when the
  // options ask for a fresh state each play (see fresh_state_each_play), else build the level
  // in the running game as BuildLevel does. False (logged) when the level never gets there.
  bool StartPlay(int level, bool bonus);

  // Lower-level steps for scenarios that look inside a play. Boot starts a fresh game at the
  // stored level `level` (for a bonus, the game then builds bonus level level / 10) and runs
  // until WAITDRAW; false (logged) when the level never gets there.
  bool Boot(int level, bool bonus);
  // Feeds the line from the next fixed step on, one point a step, lifts the finger and runs
  // until the lift has been taken.
  void DrawLine(const std::vector<engine::Vec2>& line);
  // Queues `stroke` with its steps counted from fixed step `origin`.
  void QueueStroke(std::int64_t origin, const std::vector<engine::StepPointerEvent>& stroke);
  // Runs frames until fixed step `step` has run.
  void RunToStep(std::int64_t step);
  // The single steps of a stroke, one fixed step each (canvas pixels).
  void Press(engine::Vec2 at);
  void MoveTo(engine::Vec2 to);
  void Release();
  // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const double end = now() + seconds - 1e-9;
    while (now() < end) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  void RunFrames(int n);
  // In the running game: waits for any build in progress, stores the level and builds it (a
  // bonus level through the bonus path), then runs until it is on screen in WAITDRAW.
  bool BuildLevel(int level, bool bonus);
  // Runs until the state leaves PLAY's course for WIN or LOSE or `seconds` pass; the result
  // counts from the level's build.
  LevelPlayResult RunToOutcome(double seconds);

  engine::Engine& engine();
  engine::SettingsStore& store();
  engine::RenderSystem& render();
  GameController& game();
  // Game seconds since the fresh game started.
  double now() const;
  // Games booted so far: 1 when every play after the first started over in the first one.
  int boots() const { return boots_; }

 private:
  struct World;
  // Whether the options let a play start over in the running game as a fresh one would.
  bool CanStartOver() const;
  // Clears the last play and builds `level` in the running game from the first boot's state;
  // false when that state cannot be had (the caller then boots afresh).
  bool StartOver(int level, bool bonus);
  // Runs until the level built after `before` is on screen in WAITDRAW.
  bool RunUntilBuilt(int level, bool bonus, const engine::GameObject* before);

  LevelPlayerOptions options_;
  std::unique_ptr<World> world_;
  int boots_ = 0;
};

}  // namespace inkway
