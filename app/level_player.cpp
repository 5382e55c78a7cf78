#include "app/level_player.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "app/boot_scene.h"
#include "app/game_services.h"
#include "app/sdk_startup.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/render/render_system.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_times.h"
#include "engine/ui/button.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/loading_controller.h"
#include "game/progress/player_progress.h"
#include "sdk/foundation/prefs/sdk_logs_prefs.h"

namespace inkway {

std::string LevelOutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Win:
      return "Win";
    case LevelOutcome::Lose:
      return "Lose";
    case LevelOutcome::Timeout:
    default:
      return "Timeout";
  }
}

// The SDK lets go before the engine, the engine before its clock.
struct LevelPlayer::World {
  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine;
  engine::SettingsStore* store = nullptr;
  // The in-memory settings (none with a data dir), and what they held when the first level
  // waited for its line: what every later play starts from.
  engine::CachedSettingsStore* memory_store = nullptr;
  std::optional<engine::SettingsValues> fresh_settings;
  // The scene's top-level objects at that moment; any other is something a play left behind.
  std::vector<engine::Ref<engine::GameObject>> fresh_roots;
  engine::Input* input = nullptr;
  GameController* game = nullptr;  // the game scene's, once it loaded
  std::unique_ptr<SdkStartup> sdk;
  double seconds = 0.0;  // game time run so far
  engine::FrameTimes frame_times{engine::FrameTimes::kDefaultHz, false};

  ~World() {
    if (sdk) sdk->Shutdown();
    sdk.reset();
    GameController::OnPlay.Clear();
    engine.reset();
  }
};

namespace {

// Every play of the process reads the same scene, templates and levels: each file is parsed
// once. The assets are immutable; each play still builds its own objects from them. Both
// caches live until the process ends and are never destroyed: freeing every parsed level as
// a tool exits would only cost its time (they hold nothing but memory).
std::shared_ptr<engine::PrefabCache> SharedPrefabs() {
  static const auto* const prefabs =
      new std::shared_ptr<engine::PrefabCache>(std::make_shared<engine::PrefabCache>(GameTypes()));
  return *prefabs;
}
// The same for the catalogue and the reward table.
std::shared_ptr<engine::ParsedTextCache> SharedParsedText() {
  static const auto* const parsed =
      new std::shared_ptr<engine::ParsedTextCache>(std::make_shared<engine::ParsedTextCache>());
  return *parsed;
}

}  // namespace

std::vector<std::string_view> SdkSessionRecordKeys() {
  using Prefs = VelmorFoundation::SDKLogsPrefs;
  return {Prefs::PREF_FIRST_RUN,
          Prefs::PREF_FIRST_OPENTIME,
          Prefs::PREF_SESSION_ID,
          Prefs::PREF_ENGAGE_DAY,
          Prefs::PREF_DAY_FROM_INSTALL,
          Prefs::PREF_SOURCE,
          Prefs::PREF_IS_INTER_IN_GAME_SHOW};
}

std::vector<engine::StepPointerEvent> StrokeOfLine(const std::vector<engine::Vec2>& line) {
  using Type = engine::PointerEvent::Type;
  std::vector<engine::StepPointerEvent> stroke;
  if (line.empty()) return stroke;
  const auto n = static_cast<std::int64_t>(line.size());
  stroke.push_back({1, {Type::Down, line.front()}});
  for (std::int64_t i = 1; i < n; ++i)
    stroke.push_back({i + 1, {Type::Move, line[static_cast<std::size_t>(i)]}});
  stroke.push_back({n + 1, {Type::Up, line.back()}});
  return stroke;
}

LevelPlayer::LevelPlayer(LevelPlayerOptions options) : options_(std::move(options)) {
  if (options_.assets_root.empty()) {
    options_.assets_root = DefaultAssetsRoot();
  }
}

LevelPlayer::~LevelPlayer() = default;

engine::Engine& LevelPlayer::engine() {
  return *world_->engine;
}
engine::SettingsStore& LevelPlayer::store() {
  return *world_->store;
}
engine::RenderSystem& LevelPlayer::render() {
  return Services(*world_->engine).render;
}
GameController& LevelPlayer::game() {
  return *world_->game;
}
double LevelPlayer::now() const {
  return world_ ? world_->seconds : 0.0;
}

void LevelPlayer::RunFrames(int n) {
  for (int i = 0; i < n; ++i) {
    const double dt = world_->frame_times.Next();
    world_->clock.Advance(dt);
    world_->engine->Frame(dt);
    world_->seconds += dt;
    if (options_.after_frame) options_.after_frame();
  }
}

void LevelPlayer::RunToStep(std::int64_t step) {
  while (world_->engine->time().fixed_step_count() < step) RunFrames(1);
}

void LevelPlayer::QueueStroke(std::int64_t origin,
                              const std::vector<engine::StepPointerEvent>& stroke) {
  for (const engine::StepPointerEvent& e : stroke)
    world_->input->QueueAtStep(origin + e.step, e.event);
}

bool LevelPlayer::Boot(int level, bool bonus) {
  world_.reset();
  // Made after the old game is gone, so a window backend never has two windows at once.
  GameServicesOptions services;
  services.assets_root = options_.assets_root;
  services.prefabs = SharedPrefabs();
  services.parsed = SharedParsedText();
  if (options_.make_render_backend) {
    services.render_backend = options_.make_render_backend();
    if (services.render_backend == nullptr) {
      engine::Log::Error("Level player: the render backend did not start");
      return false;
    }
  }
  world_ = std::make_unique<World>();
  ++boots_;
  World& w = *world_;
  // Without a data dir the SDK keeps its records in memory too: nothing touches the disk.
  const std::filesystem::path& data_dir = options_.data_dir;
  if (!data_dir.empty()) {
    services.store = engine::SqliteSettingsStore::OpenInDataDir(data_dir);
  } else {
    auto memory = std::make_unique<engine::MemorySettingsStore>();
    w.memory_store = memory.get();
    services.store = std::move(memory);
  }
  w.frame_times = engine::FrameTimes(options_.frame_hz, options_.jitter);
  w.engine = std::make_unique<engine::Engine>(w.clock);
  engine::Engine& e = *w.engine;
  const GameServices game_services = AddGameServices(e, std::move(services));
  w.input = &game_services.input;
  w.store = &game_services.store;
  e.app().SetReachabilityOverride(true);
  PlayerProgress progress(*w.store);
  progress.Set(stored::kLevel, level);
  // A player who has rated the game: no rate-us prompt waits between two levels.
  if (!options_.fresh_start) progress.Set(stored::kRate, 5);
  for (const auto& [key, value] : options_.stored_ints) progress.Set(key, value);
  w.sdk = std::make_unique<SdkStartup>(e, data_dir);
  // Always headless networks: left to the SDK, the first ad request would add realistic ones
  // answering on their own thread after wall-clock delays, and a slow run would see ads a fast
  // one never does.
  SdkStartup::AddAdNetworks(
      e, data_dir, options_.ads_profile.empty() ? std::string("no-fill") : options_.ads_profile,
      /*headless=*/true);
  RegisterStartupScenes(e);
  if (e.LoadSceneNow(kGameSceneName)) w.game = e.FindObjectOfType<GameController>();
  if (w.game == nullptr) {
    engine::Log::Error("Level player: the game scene did not load");
    return false;
  }
  GameController* game = w.game;
  // Playing a level needs no loading screen: the game takes over at once.
  auto* loading = e.FindObjectOfType<LoadingController>();
  if (loading != nullptr && !options_.fresh_start) loading->CompleteNow();
  const auto waiting = [game] {
    return game->state() == GameState::WAITDRAW;
  };
  // A full start: the bar, the car's drive and an app-open ad that closes by itself.
  if (!RunUntil(waiting, options_.fresh_start ? 60.0 : 5.0)) {
    engine::Log::Error("Level player: level " + std::to_string(level) + " never became ready");
    return false;
  }
  if (w.memory_store != nullptr) w.fresh_settings = w.memory_store->Snapshot();
  for (const auto& root : e.roots()) w.fresh_roots.emplace_back(root.get());
  if (!bonus) return true;
  game->SetupBonusScene(false);
  const auto bonus_ready = [game] {
    const LevelController* current = game->currentLevelController();
    return current != nullptr && current->isLevelBonus && game->state() == GameState::WAITDRAW;
  };
  if (!RunUntil(bonus_ready, 5.0)) {
    engine::Log::Error("Level player: bonus level " + std::to_string(level / 10) +
                       " never became ready");
    return false;
  }
  return true;
}

void LevelPlayer::Press(engine::Vec2 at) {
  const std::int64_t step = engine().time().fixed_step_count() + 1;
  world_->input->QueueAtStep(step, {engine::PointerEvent::Type::Down, at});
  RunToStep(step);
}

void LevelPlayer::MoveTo(engine::Vec2 to) {
  const std::int64_t step = engine().time().fixed_step_count() + 1;
  world_->input->QueueAtStep(step, {engine::PointerEvent::Type::Move, to});
  RunToStep(step);
}

void LevelPlayer::Release() {
  const std::int64_t step = engine().time().fixed_step_count() + 1;
  world_->input->QueueAtStep(
      step, {engine::PointerEvent::Type::Up, world_->input->stepPointerPosition()});
  RunToStep(step);
}

void LevelPlayer::DrawLine(const std::vector<engine::Vec2>& line) {
  if (line.empty()) return;
  const std::vector<engine::StepPointerEvent> stroke = StrokeOfLine(line);
  const std::int64_t origin = engine().time().fixed_step_count();
  QueueStroke(origin, stroke);
  RunToStep(origin + stroke.back().step);
}

LevelPlayResult LevelPlayer::RunToOutcome(double seconds) {
  GameController& g = game();
  const auto decided = [&g] {
    return g.state() == GameState::WIN || g.state() == GameState::LOSE;
  };
  RunUntil(decided, seconds);
  LevelPlayResult result;
  result.steps_to_outcome = engine().time().fixed_step_count() - g.levelBuiltAtStep();
  if (g.state() == GameState::WIN) {
    result.outcome = LevelOutcome::Win;
  } else if (g.state() == GameState::LOSE) {
    result.outcome = LevelOutcome::Lose;
  }
  if (result.outcome != LevelOutcome::Timeout) {
    result.steps_to_outcome = g.stateChangedAtStep() - g.levelBuiltAtStep();
  }
  result.seconds_to_outcome =
      static_cast<double>(result.steps_to_outcome) * engine().time().fixed_delta_time();
  return result;
}

namespace {

// Presses the button the way a finger would reach it: only when it is shown, enabled and wired.
bool PressIfReady(engine::Button* button) {
  if (button == nullptr || !button->IsInteractable() || !button->gameObject().activeInHierarchy() ||
      button->onClick.listenerCount() == 0) {
    return false;
  }
  button->onClick.Invoke();
  return true;
}

}  // namespace

bool LevelPlayer::BuildLevel(int level, bool bonus) {
  GameController& g = game();
  // After a win the end-of-level screens wait for the player: take the plain reward and
  // decline every offer, so the next build starts from a clear screen.
  if (EndgameController* end = g.screens.endgameController.get()) {
    RunUntil(
        [&g, end] {
          PressIfReady(end->declineButton.get());
          PressIfReady(end->DeclineBonusLevelButton.get());
          PressIfReady(end->noClaimRewardButton.get());
          return g.state() != GameState::WIN;
        },
        15.0);
  }
  // A win or a loss is already building the next attempt; let it finish first.
  engine::Engine& e = engine();
  RunUntil(
      [&g, &e] {
        const bool building = g.c_SetupScene && e.routines().IsRunning(g.c_SetupScene);
        return !building && g.state() != GameState::WIN && g.state() != GameState::LOSE;
      },
      5.0);
  const engine::GameObject* before = g.currentLevelGO.get();
  PlayerProgress(store()).Set(stored::kLevel, level);
  return RunUntilBuilt(level, bonus, before);
}

bool LevelPlayer::RunUntilBuilt(int level, bool bonus, const engine::GameObject* before) {
  GameController& g = game();
  if (bonus) {
    g.SetupBonusScene(false);
  } else {
    g.SetupScene(false);
  }
  const auto ready = [&g, before, bonus] {
    const LevelController* built = g.currentLevelController();
    return built != nullptr && &built->gameObject() != before && built->isLevelBonus == bonus &&
           g.state() == GameState::WAITDRAW;
  };
  if (!RunUntil(ready, 5.0)) {
    engine::Log::Error("Level player: level " + std::to_string(level) + (bonus ? " (bonus)" : "") +
                       " never became ready");
    return false;
  }
  return true;
}

bool LevelPlayer::CanStartOver() const {
  const LevelPlayerOptions& o = options_;
  // Each of these lets the running game differ from a fresh one in what a play sees: stores
  // kept on disk, the first start's loading screen, an ad under way across plays, frame
  // lengths that depend on how many frames ran before, a rate-us panel between levels.
  const bool quiet_ads = o.ads_profile.empty() || o.ads_profile == "no-fill";
  const bool asks_rating = std::any_of(o.stored_ints.begin(), o.stored_ints.end(), [](auto& kv) {
    return kv.first.key == stored::kRate.key && kv.second <= 3;
  });
  return o.fresh_state_each_play && o.data_dir.empty() && !o.fresh_start && quiet_ads &&
         !o.jitter && !asks_rating && world_ != nullptr && world_->game != nullptr &&
         world_->fresh_settings.has_value();
}

bool LevelPlayer::StartOver(int level, bool bonus) {
  if (!CanStartOver()) return false;
  World& w = *world_;
  engine::Engine& e = *w.engine;
  GameController& g = *w.game;
  g.ClearPlay();
  w.input->Reset();
  // What a play made outside the level (effects dropped at the top of the scene) goes too.
  for (const auto& root : e.roots()) {
    const bool fresh = std::any_of(w.fresh_roots.begin(), w.fresh_roots.end(),
                                   [&root](const auto& kept) { return kept.get() == root.get(); });
    if (!fresh) e.Destroy(root.get());
  }
  // Objects go at the end of a frame.
  RunFrames(1);
  if (!Services(e).physics.startsFresh()) {
    engine::Log::Warning("Level player: the last play left bodies behind; booting a fresh game");
    return false;
  }
  // The game's values go back to what the first boot left; the SDK's session records stay as
  // this launch wrote them, as a fresh game's start-up writes its own.
  engine::SettingsValues fresh = *w.fresh_settings;
  // The start-up's progress check derives the played level from the stored level: it runs
  // again for this play's level, as a start-up at that level would.
  const bool played_given =
      std::any_of(options_.stored_ints.begin(), options_.stored_ints.end(),
                  [](const auto& kv) { return kv.first.key == stored::kPlayedLevel.key; });
  if (!played_given) fresh.Erase(stored::kPlayedLevel.key);
  w.memory_store->Restore(std::move(fresh), SdkSessionRecordKeys());
  PlayerProgress progress(*w.store);
  progress.Set(stored::kLevel, level);
  progress.CheckPlayerPref();
  return RunUntilBuilt(level, bonus, nullptr);
}

bool LevelPlayer::StartPlay(int level, bool bonus) {
  if (world_ == nullptr || world_->game == nullptr) return Boot(level, bonus);
  if (!options_.fresh_state_each_play) return BuildLevel(level, bonus);
  return StartOver(level, bonus) || Boot(level, bonus);
}

LevelPlayResult LevelPlayer::PlayLevel(int number, bool bonus,
                                       const std::vector<engine::Vec2>& line) {
  return PlayStroke(number, bonus, StrokeOfLine(line));
}

LevelPlayResult LevelPlayer::PlayStroke(int number, bool bonus,
                                        const std::vector<engine::StepPointerEvent>& stroke) {
  const int level = bonus ? number * 10 : number;
  if (!StartPlay(level, bonus)) return {};
  const std::int64_t origin = game().levelBuiltAtStep();
  QueueStroke(origin, stroke);
  const std::int64_t limit = static_cast<std::int64_t>(
      std::llround(options_.time_limit / engine().time().fixed_delta_time()));
  const auto decided_or_over = [this, origin, limit] {
    const GameState state = game().state();
    return state == GameState::WIN || state == GameState::LOSE ||
           engine().time().fixed_step_count() - origin >= limit;
  };
  RunUntil(decided_or_over, options_.time_limit + 1.0);
  return RunToOutcome(0.0);
}

}  // namespace inkway
