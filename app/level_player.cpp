#include "app/level_player.h"

#include <utility>

#include "engine/assets/addressable_loader.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/game_components.h"
#include "game/sdkglue/ads_controller.h"
#include "game/settings/button_change_state.h"
#include "game/settings/button_fx.h"
#include "game/settings/setting_controller.h"
#include "game/shop/shop_controller.h"
#include "game/world/line_draw_controller.h"
#include "game/world/physics_layers_setup.h"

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

struct LevelPlayer::World {
  engine::ManualClock clock;
  engine::Engine engine{clock};
  engine::SettingsStore* store = nullptr;
  engine::Input* input = nullptr;
  std::int64_t frames = 0;
};

namespace {

template <class T>
T* AddChild(engine::Engine& engine, engine::GameObject* parent, const std::string& name) {
  return engine.CreateObject(name, parent)->AddComponent<T>();
}

void AddServices(engine::Engine& engine, const std::filesystem::path& assets_root,
                 engine::SettingsStore** store, engine::Input** input) {
  *input = &engine.AddService(std::make_unique<engine::Input>());
  *store =
      &engine.AddService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
  auto& physics = engine.AddService(std::make_unique<engine::PhysicsWorld>());
  ConfigurePhysicsLayers(physics.layers());
  auto& types = engine.AddService(std::make_unique<engine::TypeRegistry>());
  engine::RegisterEngineComponents(types);
  RegisterGameComponents(types);
  engine::SyncLayerNames(types, physics.layers());
  engine.AddService(std::make_unique<engine::TweenManager>());
  auto& assets =
      engine.AddService(std::make_unique<engine::AddressableLoader>(engine, types, assets_root));
  assets.Initialize([](bool) {});
  auto null_render = std::make_unique<engine::NullRenderBackend>();
  null_render->set_keep_draws(false);
  engine.AddService(std::make_unique<engine::RenderSystem>(std::move(null_render)));
  engine.app().SetReachabilityOverride(true);
}

GameController* BuildScene(engine::Engine& engine) {
  engine::GameObject* scene = engine.CreateObject("Game");
  engine.BeginConstruction();
  auto* game = scene->AddComponent<GameController>();
  game->LevelSpawnLocaltion = engine.CreateObject("LevelSpawn", scene);
  game->settingController = AddChild<SettingController>(engine, scene, "Settings");
  auto* shop = AddChild<ShopController>(engine, scene, "Shop");
  shop->adsController = shop->gameObject().AddComponent<AdsController>();
  game->shopController = shop;
  game->endgameController = AddChild<EndgameController>(engine, scene, "Endgame");
  game->confirmPopupController = AddChild<ConfirmPopupController>(engine, scene, "ConfirmPopup");
  game->restartButton = AddChild<engine::Button>(engine, scene, "RestartButton");
  game->restartButton->gameObject().AddComponent<ButtonFX>();
  game->shopButton = AddChild<engine::Button>(engine, scene, "ShopButton");
  game->settingButton = AddChild<engine::Button>(engine, scene, "SettingButton");
  game->levelText = AddChild<engine::Text>(engine, scene, "LevelText");
  game->backGroundL1 = AddChild<engine::Image>(engine, scene, "BackgroundL1");
  game->backGroundL2 = AddChild<engine::Image>(engine, scene, "BackgroundL2");
  game->backGroundPurchaseL1 = AddChild<engine::Image>(engine, scene, "BackgroundPurchaseL1");
  game->backGroundPurchaseL2 = AddChild<engine::Image>(engine, scene, "BackgroundPurchaseL2");
  game->PanelSkipLevel = engine.CreateObject("PanelSkipLevel", scene);
  game->btnSkipLevel = AddChild<engine::Button>(engine, game->PanelSkipLevel.get(), "BtnSkip");
  game->btnSkipLevel->gameObject().AddComponent<ButtonChangeState>();
  game->btnNoSkipLevel = AddChild<engine::Button>(engine, game->PanelSkipLevel.get(), "BtnNoSkip");
  game->NoInternetPanel = engine.CreateObject("NoInternetPanel", scene);
  game->AdsCoverPanel = engine.CreateObject("AdsCoverPanel", scene);
  game->failedRewardAdsText = AddChild<engine::Text>(engine, scene, "FailedRewardAdsText");
  game->noAdsAvailableText = AddChild<engine::Text>(engine, scene, "NoAdsAvailableText");
  game->secondaryCustomText = AddChild<engine::Text>(engine, scene, "SecondaryCustomText");
  auto* drawer = AddChild<LineDrawController>(engine, scene, "Draw");
  drawer->linePrefab = {"prefabs/world/line.json"};
  drawer->noDrawLayer.value = engine.service<engine::PhysicsWorld>()->layers().GetMask({"NoDraw"});
  drawer->linePointMinDistance = 0.1f;
  drawer->lineWidth = 0.15f;
  game->drawController = drawer;
  engine.EndConstruction();
  return game;
}

// The start-up hand-over of the loading screen.
void StartGame(GameController& game) {
  game.initGameController();
  if (ShopController* shop = game.shopController.get()) {
    shop->CheckSavedDataShop();
    shop->GetPurchasedCar();
  }
  game.OnStateLoading();
}

}  // namespace

LevelPlayer::LevelPlayer(LevelPlayerOptions options) : options_(std::move(options)) {
  if (options_.assets_root.empty()) {
    options_.assets_root = engine::FindAssetsRoot().value_or("assets");
  }
}

LevelPlayer::~LevelPlayer() {
  GameController::OnPlay.Clear();
}

engine::Engine& LevelPlayer::engine() {
  return world_->engine;
}
engine::SettingsStore& LevelPlayer::store() {
  return *world_->store;
}
GameController& LevelPlayer::game() {
  return *GameController::instance;
}
double LevelPlayer::now() const {
  return world_ ? static_cast<double>(world_->frames) * kFrameSeconds : 0.0;
}

void LevelPlayer::RunFrames(int n) {
  for (int i = 0; i < n; ++i) {
    world_->clock.Advance(kFrameSeconds);
    world_->engine.Frame(kFrameSeconds);
    ++world_->frames;
  }
}

bool LevelPlayer::Boot(int level, bool bonus) {
  GameController::OnPlay.Clear();
  world_.reset();
  world_ = std::make_unique<World>();
  AddServices(world_->engine, options_.assets_root, &world_->store, &world_->input);
  world_->store->SetInt("level", level);
  GameController* game = BuildScene(world_->engine);
  StartGame(*game);
  const auto waiting = [game] {
    return game->state() == GameState::WAITDRAW;
  };
  if (!RunUntil(waiting, 5.0)) {
    engine::Log::Error("Level player: level " + std::to_string(level) + " never became ready");
    return false;
  }
  if (!bonus) return true;
  game->SetupBonusScene(false);
  const auto bonus_ready = [game] {
    const LevelController* level = game->currentLevelController();
    return level != nullptr && level->isLevelBonus && game->state() == GameState::WAITDRAW;
  };
  if (!RunUntil(bonus_ready, 5.0)) {
    engine::Log::Error("Level player: bonus level " + std::to_string(level / 10) +
                       " never became ready");
    return false;
  }
  return true;
}

void LevelPlayer::DrawLine(const std::vector<engine::Vec2>& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    world_->input->Queue(
        {i == 0 ? engine::PointerEvent::Type::Down : engine::PointerEvent::Type::Move, line[i]});
    RunFrames(1);
  }
  if (line.empty()) return;
  world_->input->Queue({engine::PointerEvent::Type::Up, line.back()});
  RunFrames(1);
}

LevelPlayResult LevelPlayer::RunToOutcome(double seconds) {
  GameController& g = game();
  const double start = now();
  const auto decided = [&g] {
    return g.state() == GameState::WIN || g.state() == GameState::LOSE;
  };
  RunUntil(decided, seconds);
  LevelPlayResult result;
  result.seconds_to_outcome = now() - start;
  if (g.state() == GameState::WIN) {
    result.outcome = LevelOutcome::Win;
  } else if (g.state() == GameState::LOSE) {
    result.outcome = LevelOutcome::Lose;
  }
  return result;
}

LevelPlayResult LevelPlayer::PlayLevel(int number, bool bonus,
                                       const std::vector<engine::Vec2>& line) {
  if (!Boot(bonus ? number * 10 : number, bonus)) return {LevelOutcome::Timeout, 0.0};
  const double start = now();
  DrawLine(line);
  LevelPlayResult result = RunToOutcome(options_.time_limit - (now() - start));
  result.seconds_to_outcome = now() - start;
  return result;
}

}  // namespace inkway
