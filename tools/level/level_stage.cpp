/*
 * Runs the game in an offscreen window to take pictures of levels, with a line drawn on top if
 * wanted. Open has to succeed before Show or Capture can do anything, and Show puts up the level
 * that later captures picture. The running game is shared by all three and moves on only when
 * frames are run here.
 */
#include "tools/level/level_stage.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "app/level_player.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/sdl/sdl_render_backend.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

// Frames a shown level runs before its picture, so its opening tweens have settled.
constexpr int kSettleFrames = 30;
// Drawn over everything in the world, in a colour no level uses.
constexpr int kLineSortingOrder = 1000;
constexpr float kLineWidth = 0.1f;
constexpr engine::Color kLineColor{0.93f, 0.16f, 0.55f, 0.9f};

std::unique_ptr<engine::RenderBackend> MakeWindow() {
  engine::WindowOptions window;
  window.width = LevelStage::kWidth;
  window.height = LevelStage::kHeight;
  // Frames are run in a batch, so they should not wait for a display refresh.
  window.vsync = false;
  window.resizable = false;
  return engine::CreateSdlRenderBackend(window);
}

}  // namespace

LevelStage::LevelStage(fs::path assets_root) : assets_root_(std::move(assets_root)) {}

// Defined here, where LevelPlayer is a complete type, as the unique_ptr needs to delete it.
LevelStage::~LevelStage() = default;

bool LevelStage::Open() {
  // The old game goes before a new one starts. `player_` is filled again only once Boot succeeds,
  // so after a failure Show and Capture just return false.
  player_.reset();
  // No display is needed; a caller may still choose another driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  inkway::LevelPlayerOptions options;
  options.assets_root = assets_root_;
  options.make_render_backend = MakeWindow;
  auto player = std::make_unique<inkway::LevelPlayer>(std::move(options));
  if (!player->Boot(1, false)) {
    engine::Log::Error("Level stage: the game never waited for a line");
    return false;
  }
  player_ = std::move(player);
  return true;
}

// Bonus 2 is built as level 20 with the bonus flag set.
bool LevelStage::Show(int number, bool bonus) {
  if (!player_) return false;
  // A bonus level is the one the game offers after level number * 10.
  if (!player_->BuildLevel(bonus ? number * 10 : number, bonus)) return false;
  player_->RunFrames(kSettleFrames);
  return true;
}

bool LevelStage::Capture(const std::vector<engine::Vec2>& line, const fs::path& png) {
  if (!player_) return false;
  engine::Engine& e = player_->engine();
  engine::RenderSystem& render = player_->render();
  engine::GameObject* overlay = nullptr;
  if (!line.empty()) {
    overlay = e.CreateObject("Reference Line");
    auto* renderer = overlay->AddComponent<engine::LineRenderer>();
    std::vector<engine::Vec2> points;
    points.reserve(line.size());
    // The line comes in canvas pixels but the overlay is an object in the world, so each point
    // goes through the camera as it stands now.
    for (engine::Vec2 p : line) points.push_back(render.camera().ScreenToWorld(p));
    renderer->SetPositions(std::move(points));
    renderer->SetWidth(kLineWidth);
    renderer->SetColor(kLineColor);
    renderer->SetSortingOrder(kLineSortingOrder);
  }
  std::error_code ec;
  // A picture left from an earlier run would otherwise pass the file test at the end.
  fs::remove(png, ec);
  // The request has to come before the frame that is to be pictured is run.
  render.RequestScreenshot(png.string(), e.time().frame_count());
  player_->RunFrames(1);
  // The line is removed and one more frame run, so a later capture of the same level does not show
  // it.
  if (overlay != nullptr) {
    e.Destroy(overlay);
    player_->RunFrames(1);
  }
  const bool written = !render.screenshotPending() && render.lastScreenshotResult() == 1 &&
                       fs::is_regular_file(png, ec);
  if (!written) engine::Log::Error("Level stage: no picture written to " + png.string());
  return written;
}

}  // namespace tools::level
