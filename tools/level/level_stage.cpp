#include "tools/level/level_stage.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "app/boot_scene.h"
#include "app/game_services.h"
#include "app/sdk_startup.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/time/clock.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/game_sounds.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

using inkway::GameController;
using inkway::GameState;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames a shown level runs before its picture, so its opening tweens have settled.
constexpr int kSettleFrames = 30;
// Drawn over everything in the world, in a colour no level uses.
constexpr int kLineSortingOrder = 1000;
constexpr float kLineWidth = 0.1f;
constexpr engine::Color kLineColor{0.93f, 0.16f, 0.55f, 0.9f};

}  // namespace

// The SDK lets go before the engine, the engine before its clock, the data dir goes last.
struct LevelStage::World {
  fs::path data_dir;
  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine;
  engine::SettingsStore* store = nullptr;
  engine::RenderSystem* render = nullptr;
  std::unique_ptr<inkway::SdkStartup> sdk;

  ~World() {
    if (sdk) sdk->Shutdown();
    sdk.reset();
    GameController::OnPlay.Clear();
    engine.reset();
    std::error_code ec;
    if (!data_dir.empty()) fs::remove_all(data_dir, ec);
  }

  void Frame() {
    clock.Advance(kFrameSeconds);
    engine->Frame(kFrameSeconds);
  }

  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
};

LevelStage::LevelStage(fs::path assets_root) : assets_root_(std::move(assets_root)) {}

LevelStage::~LevelStage() = default;

bool LevelStage::Open() {
  world_.reset();
  // No display is needed; a caller may still choose another driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions window;
  window.width = kWidth;
  window.height = kHeight;
  window.vsync = false;
  window.resizable = false;
  auto sdl = engine::CreateSdlRenderBackend(window);
  if (sdl == nullptr) return false;

  auto w = std::make_unique<World>();
  std::error_code ec;
  w->data_dir = fs::temp_directory_path(ec) / ("inkway_level_stage_" + std::to_string(::getpid()));
  fs::remove_all(w->data_dir, ec);
  fs::create_directories(w->data_dir, ec);
  w->engine = std::make_unique<engine::Engine>(w->clock);
  engine::Engine& e = *w->engine;
  e.AddService(std::make_unique<engine::Input>());
  w->store = &e.AddService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
  auto& audio = e.AddService(
      std::make_unique<engine::AudioManager>(std::make_unique<engine::NullAudioBackend>()));
  inkway::RegisterGameSounds(audio);
  w->render = &e.AddService(std::make_unique<engine::RenderSystem>(std::move(sdl)));
  inkway::AddGameServices(e, assets_root_);
  e.app().SetReachabilityOverride(true);
  w->store->SetInt("level", 1);
  w->sdk = std::make_unique<inkway::SdkStartup>(e, w->data_dir);
  inkway::RegisterStartupScenes(e);
  world_ = std::move(w);
  if (!e.LoadSceneNow(inkway::kGameSceneName) || GameController::instance == nullptr) {
    engine::Log::Error("Level stage: the game scene did not load");
    world_.reset();
    return false;
  }
  GameController* game = GameController::instance;
  if (!world_->RunUntil([game] { return game->state() == GameState::WAITDRAW; }, 5.0)) {
    engine::Log::Error("Level stage: the game never waited for a line");
    world_.reset();
    return false;
  }
  return true;
}

bool LevelStage::Show(int number, bool bonus) {
  if (!world_ || GameController::instance == nullptr) return false;
  GameController& game = *GameController::instance;
  World& w = *world_;
  const engine::GameObject* before = game.currentLevelGO.get();
  // A bonus level is the one the game offers after level number * 10.
  w.store->SetInt("level", bonus ? number * 10 : number);
  if (bonus) {
    game.SetupBonusScene(false);
  } else {
    game.SetupScene(false);
  }
  const auto ready = [&game, before, bonus] {
    const inkway::LevelController* built = game.currentLevelController();
    return built != nullptr && &built->gameObject() != before && built->isLevelBonus == bonus &&
           game.state() == GameState::WAITDRAW;
  };
  if (!w.RunUntil(ready, 5.0)) {
    engine::Log::Error("Level stage: " + std::string(bonus ? "bonus " : "level ") +
                       std::to_string(number) + " never became ready");
    return false;
  }
  for (int i = 0; i < kSettleFrames; ++i) w.Frame();
  return true;
}

bool LevelStage::Capture(const std::vector<engine::Vec2>& line, const fs::path& png) {
  if (!world_) return false;
  World& w = *world_;
  engine::Engine& e = *w.engine;
  engine::GameObject* overlay = nullptr;
  if (!line.empty()) {
    overlay = e.CreateObject("Reference Line");
    auto* renderer = overlay->AddComponent<engine::LineRenderer>();
    std::vector<engine::Vec2> points;
    points.reserve(line.size());
    for (engine::Vec2 p : line) points.push_back(w.render->camera().ScreenToWorld(p));
    renderer->SetPositions(std::move(points));
    renderer->SetWidth(kLineWidth);
    renderer->SetColor(kLineColor);
    renderer->SetSortingOrder(kLineSortingOrder);
  }
  std::error_code ec;
  fs::remove(png, ec);
  w.render->RequestScreenshot(png.string(), e.time().frame_count());
  w.Frame();
  if (overlay != nullptr) {
    e.Destroy(overlay);
    w.Frame();
  }
  const bool written = !w.render->screenshotPending() && w.render->lastScreenshotResult() == 1 &&
                       fs::is_regular_file(png, ec);
  if (!written) engine::Log::Error("Level stage: no picture written to " + png.string());
  return written;
}

}  // namespace tools::level
