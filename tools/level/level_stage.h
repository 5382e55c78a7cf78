#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace inkway {
class LevelPlayer;
}

namespace tools::level {

// The real game on an offscreen SDL window, for pictures of levels: the level player's game
// (the app's services and game scene, fixed 1/60 s frames, settings in memory, no sound) drawn
// to a window. A level is built the way the game builds it (a bonus level through the bonus
// path) and shown as the player first sees it, waiting for a line; the reference line is then
// laid over it as a line renderer.
class LevelStage {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  explicit LevelStage(std::filesystem::path assets_root);
  ~LevelStage();
  LevelStage(const LevelStage&) = delete;
  LevelStage& operator=(const LevelStage&) = delete;

  // Opens the kWidth x kHeight offscreen window and boots the game; false (logged) when SDL
  // video cannot start or the game scene does not load.
  bool Open();
  // Builds level `number` (bonus level `number`) and runs until it waits for a line; false
  // (logged) when it never does.
  bool Show(int number, bool bonus);
  // Draws `line` (canvas pixels; empty for none) over the level shown and writes the frame as
  // a PNG of kWidth x kHeight.
  bool Capture(const std::vector<engine::Vec2>& line, const std::filesystem::path& png);

 private:
  std::filesystem::path assets_root_;
  // Set only while a game is open.
  std::unique_ptr<inkway::LevelPlayer> player_;
};

}  // namespace tools::level
