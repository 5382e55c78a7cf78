// Building a level from its asset: teardown, lookup, load, instantiation and dressing.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/sprite_library.h"
#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_selection.h"

namespace inkway {
namespace {

using Locations = std::vector<engine::ResourceLocation>;

// Completion slots the build routines wait on; shared so a stopped routine leaves no dangling
// target for the loader's later callback. The waits are named locals: g++ 12 may destroy
// temporaries of a co_await expression twice, which would drop a shared slot early.
template <class T>
using Slot = std::shared_ptr<std::optional<T>>;

template <class T>
Slot<T> MakeSlot() {
  return std::make_shared<std::optional<T>>();
}

void SetImageSprite(engine::Engine& engine, const engine::Ref<engine::Image>& image,
                    const std::string& sprite) {
  if (!image) return;
  image->set_sprite(Services(engine).render.sprites().Get(sprite));
  // Canvases draw over the world, so the game scene shows its background layers as world
  // sprites: the image is the layer's handle and a sprite renderer beside it draws the picture.
  if (auto* world = image->gameObject().GetComponent<engine::SpriteRenderer>()) {
    world->SetSprite(image->sprite());
  }
}

template <class T>
void ShowOwner(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

bool GameController::BuildRunning() const {
  return static_cast<bool>(c_SetupScene) && engine().routines().IsRunning(c_SetupScene);
}

void GameController::SetupScene(bool isWaitAds) {
  if (BuildRunning()) {
    engine::Log::Info("Doing setup scene, don't start another coroutine");
    return;
  }
  c_SetupScene = {};
  const engine::RoutineHandle handle = StartRoutine(SetupSceneRoutine(isWaitAds));
  // A build that ended in its first step (no loader) leaves nothing to guard.
  if (engine().routines().IsRunning(handle)) c_SetupScene = handle;
}

engine::Routine GameController::SetupSceneRoutine(bool isWaitAds) {
  StopRestartButtonShake();
  if (!progress().Has(stored::kLevel)) set_currentLevel(1);
  DestroyCurrentLevel();
  ClearDrawnLine();

  engine::AddressableLoader& assets = Services(engine()).assets;
  const int level = currentLevel();
  const std::string path = prefixAddressablePath + std::to_string(level) + ".prefab";
  // Every value that lives across a wait sits at function scope.
  Slot<Locations> locations = MakeSlot<Locations>();
  Slot<engine::AssetLoadResult> loaded = MakeSlot<engine::AssetLoadResult>();
  assets.LoadResourceLocations(path,
                               [locations](Locations found) { *locations = std::move(found); });
  auto lookup_done = engine::WaitUntil([locations] { return locations->has_value(); });
  co_await lookup_done;

  const bool found = !(*locations)->empty();
  if (found) {
    assets.LoadAsset(path, [loaded](engine::AssetLoadResult r) { *loaded = std::move(r); });
    auto load_done = engine::WaitUntil([loaded] { return loaded->has_value(); });
    co_await load_done;
  } else {
    engine::Log::Info("No level asset at " + path + ", continuing at level 1");
  }
  const bool built = found && BuildLevelFrom(**loaded, path, isWaitAds);
  c_SetupScene = {};
  if (built) co_return;

  // The series has ended (or the number or the file is bad): play goes on at level 1. When
  // level 1 itself cannot be built, stop here rather than retry every frame.
  if (level == 1) {
    engine::Log::Error("Level 1 cannot be built from " + path + "; no level is on screen");
    co_return;
  }
  set_currentLevel(1);
  OnStateLoading();
}

bool GameController::BuildLevelFrom(const engine::AssetLoadResult& result, const std::string& path,
                                    bool isWaitAds) {
  if (!result.ok || result.prefab == nullptr) {
    engine::Log::Error("Level load failed: " + path + ": " + result.error);
    return false;
  }
  GameAnalytics::LogFirebaseUserProperty("level_max", std::to_string(currentLevel()));
  engine::PrefabLoader prefabs(Services(engine()).types);
  engine::GameObject* root =
      prefabs.Instantiate(*result.prefab, engine(), screens.LevelSpawnLocaltion.get());
  if (root == nullptr) return false;
  currentLevelGO = root;
  if (screens.levelText) screens.levelText->set_text("Level " + std::to_string(currentLevel()));
  DressLevel(root, isWaitAds);
  return true;
}

void GameController::SetupBonusScene(bool isWaitAds) {
  // Guarded like a normal build: one level build at a time.
  if (BuildRunning()) {
    engine::Log::Info("Doing setup scene, don't start another coroutine");
    return;
  }
  c_SetupScene = {};
  const engine::RoutineHandle handle = StartRoutine(SetupBonusSceneRoutine(isWaitAds));
  if (engine().routines().IsRunning(handle)) c_SetupScene = handle;
}

engine::Routine GameController::SetupBonusSceneRoutine(bool isWaitAds) {
  StopRestartButtonShake();
  DestroyCurrentLevel();
  ClearDrawnLine();

  engine::AddressableLoader& assets = Services(engine()).assets;
  const int bonus = getBonusLevel(currentLevel());
  const std::string path = prefixBonusAddressablePath + std::to_string(bonus) + ".prefab";
  Slot<Locations> locations = MakeSlot<Locations>();
  assets.LoadResourceLocations(path,
                               [locations](Locations found) { *locations = std::move(found); });
  auto lookup_done = engine::WaitUntil([locations] { return locations->has_value(); });
  co_await lookup_done;

  if ((*locations)->empty()) {
    engine::Log::Error("get Level bonus Failed:" + std::to_string(bonus));
    // A missing bonus level must not leave an empty screen: play goes on at the next level.
    c_SetupScene = {};
    SetupScene(isWaitAds);
    co_return;
  }
  Slot<engine::AssetLoadResult> loaded = MakeSlot<engine::AssetLoadResult>();
  assets.LoadAsset(path, [loaded](engine::AssetLoadResult r) { *loaded = std::move(r); });
  auto load_done = engine::WaitUntil([loaded] { return loaded->has_value(); });
  co_await load_done;

  const engine::AssetLoadResult& result = **loaded;
  engine::GameObject* root = nullptr;
  if (result.ok && result.prefab != nullptr) {
    GameAnalytics::LogFirebaseUserProperty("level_bonus_max", std::to_string(bonus));
    engine::PrefabLoader prefabs(Services(engine()).types);
    root = prefabs.Instantiate(*result.prefab, engine(), screens.LevelSpawnLocaltion.get());
  }
  if (root != nullptr) {
    currentLevelGO = root;
    if (screens.levelText) screens.levelText->set_text("Bonus");
    DressLevel(root, isWaitAds);
    c_SetupScene = {};
    co_return;
  }
  engine::Log::Error("Get level bonus failed: " + std::to_string(bonus));
  c_SetupScene = {};
  SetupScene(isWaitAds);
}

void GameController::DressLevel(engine::GameObject* level, bool isWaitAds) {
  // A level's physics and timers count fixed steps from its build.
  engine().RestartFixedSteps();
  level_built_at_step_ = engine().time().fixed_step_count();
  for (const auto& confetti : screens.screenConfetties) {
    if (confetti) confetti->Stop(true);
  }
  ApplyBackgrounds();
  PlaySound("BeginRacer");
  if (!isWaitAds) set_state(GameState::WAITDRAW);
  ShowOwner(screens.settingButton, true);
  ShowOwner(screens.restartButton, true);
  ShowOwner(screens.shopButton, true);
  SetButtonInteractable(screens.restartButton, true);
  auto* controller = level->GetComponent<LevelController>();
  if (controller != nullptr) controller->isHasCarDestroyed = false;
  ReadLevelsAhead(controller != nullptr && controller->isLevelBonus);
}

void GameController::ReadLevelsAhead(bool bonus_on_screen) {
  // What a player can go to from here, parsed off the frame so the next build finds it ready:
  // this level again (a restart), and after a win the next level or the bonus level it may
  // offer. After a bonus level play goes on at the level number it was played at.
  const int level = currentLevel();
  const auto normal = [this](int n) {
    return prefixAddressablePath + std::to_string(n) + ".prefab";
  };
  const auto bonus = [this](int n) {
    return prefixBonusAddressablePath + std::to_string(getBonusLevel(n)) + ".prefab";
  };
  std::vector<std::string> next;
  if (bonus_on_screen) {
    next = {bonus(level), normal(level)};
  } else {
    next = {normal(level), normal(level + 1)};
    if (isNextLevelBonus()) next.push_back(bonus(level + 1));
  }
  Services(engine()).assets.ReadAhead(next);
}

void GameController::ApplyBackgrounds() {
  const ShopController* shop = screens.shopController.get();
  const ShopDatabase* catalogue = shop != nullptr ? shop->shopDatabase.get() : nullptr;

  // The bought layers over the level's own; none shown for background 0 or an unknown one.
  auto show_purchase = [this](const BackgroundData* data) {
    ShowOwner(screens.backGroundPurchaseL1, data != nullptr);
    ShowOwner(screens.backGroundPurchaseL2, data != nullptr);
    if (data == nullptr) return;
    SetImageSprite(engine(), screens.backGroundPurchaseL1, data->backgroundSpriteUnder);
    SetImageSprite(engine(), screens.backGroundPurchaseL2, data->backgroundSpriteUpper);
  };

  show_purchase(catalogue != nullptr ? AppliedBackgroundData(*catalogue, Services(engine()).store)
                                     : nullptr);
  // A background on trial wins over the applied one.
  if (shop != nullptr && shop->isTryingBackground && shop->tryingBackgroundID != 0) {
    const int id = shop->tryingBackgroundID;
    const BackgroundData* trial = catalogue != nullptr ? catalogue->getBackgroundData(id) : nullptr;
    if (trial == nullptr) {
      engine::Log::Warning("No background " + std::to_string(id) + " in the shop catalogue");
    }
    show_purchase(trial);
  }

  std::stable_sort(
      backgroundPair.begin(), backgroundPair.end(),
      [](const Background& a, const Background& b) { return a.levelMin < b.levelMin; });
  const int level = currentLevel();
  for (const Background& pair : backgroundPair) {
    if (pair.levelMin <= level && level <= pair.levelMax) {
      SetImageSprite(engine(), screens.backGroundL1, pair.backgroundL1);
      SetImageSprite(engine(), screens.backGroundL2, pair.backgroundL2);
      break;
    }
  }
}

void GameController::OnStateLoading() {
  if (isConnectedInternet()) {
    SetupScene(false);
  } else {
    engine::Log::Warning("Failed to connect internet OnStateLoading");
  }
  shouldShowResumeAds = true;
}

void GameController::TestSetLevel(int level) {
  set_currentLevel(level);
  SetupScene(false);
}

bool GameController::isNextLevelBonus() const {
  return (currentLevel() + 1) % 10 == 0;
}

}  // namespace inkway
