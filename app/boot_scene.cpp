#include "app/boot_scene.h"

#include <fstream>
#include <sstream>

#include "app/freed_memory.h"
#include "app/json_child_scan.h"
#include "engine/assets/addressable_loader.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"
#include "game/game_services.h"
#include "game/sdkglue/sdk_scene_objects.h"

namespace inkway {
namespace {

// Loads the game on the first update, so everything the app set up before the first frame
// (services, stored settings) is in place when the Game scene builds.
class BootLoader final : public engine::Component {
 public:
  void Update() override {
    if (handed_over_) return;
    handed_over_ = true;
    engine().LoadScene(kGameSceneName);
  }

 private:
  bool handed_over_ = false;
};

// The Game scene's loading screen, shown by the Boot scene: the window's first frame is the
// loading screen, and the Game scene, which opens with the same screen, is built behind it.
// Nothing is shown (logged) when the prefab cannot be read; the Game scene then says why.
void ShowLoadingScreen(engine::Engine& engine, engine::GameObject* boot) {
  const GameServices& services = Services(engine);
  const std::filesystem::path file = services.assets.assets_root() / kGameScenePath;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string scene = text.str();
  const std::optional<std::string_view> canvas = FindNamedChild(scene, kLoadingCanvasName);
  if (!canvas) {
    engine::Log::Warning(std::string("Boot: no ") + kLoadingCanvasName + " to show in " +
                         file.string());
    return;
  }
  // Its fields name objects from the scene's root, as in the Game scene.
  const std::string prefab_text =
      R"({"name": "Loading Screen", "children": [)" + std::string(*canvas) + "]}";
  engine::PrefabLoader loader(services.types);
  const engine::PrefabLoadResult prefab = loader.Parse(prefab_text, file.string());
  if (prefab.ok()) loader.Instantiate(*prefab.asset, engine, boot);
}

void BuildBootScene(engine::Engine& engine) {
  engine::GameObject* boot = engine.CreateObject(kBootSceneName);
  ShowLoadingScreen(engine, boot);
  boot->AddComponent<BootLoader>();
}

// The game scene prefab (main screen, world objects, controllers) under the assets folder of
// the addressable loader. Null, logged, when the file is missing or broken.
engine::GameObject* InstantiateGameScene(engine::Engine& engine) {
  const GameServices& services = Services(engine);
  engine::PrefabLoader loader(services.types);
  const std::filesystem::path file = services.assets.assets_root() / kGameScenePath;
  auto* shared = engine.service<engine::PrefabCache>();
  const engine::PrefabLoadResult scene = shared ? shared->LoadFile(file) : loader.LoadFile(file);
  if (!scene.ok()) return nullptr;  // the loader named the file and the problem
  return loader.Instantiate(*scene.asset, engine);
}

void BuildGameScene(engine::Engine& engine) {
  engine::GameObject* game = InstantiateGameScene(engine);
  if (game == nullptr) game = engine.CreateObject(kGameSceneName);
  // The SDK start-up runs from the Game scene: remote defaults, attribution, analytics.
  CreateSdkObjects(engine, game);
  engine::Log::Info("Game scene loaded");
  ReturnFreedMemory();
}

}  // namespace

void RegisterStartupScenes(engine::Engine& engine,
                           std::function<void(engine::Engine&)> before_game) {
  engine.RegisterScene(kBootSceneName, BuildBootScene);
  if (!before_game) {
    engine.RegisterScene(kGameSceneName, BuildGameScene);
    return;
  }
  engine.RegisterScene(kGameSceneName, [before = std::move(before_game)](engine::Engine& e) {
    before(e);
    BuildGameScene(e);
  });
}

}  // namespace inkway
