#include "app/boot_scene.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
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

void BuildBootScene(engine::Engine& engine) {
  engine.CreateObject(kBootSceneName)->AddComponent<BootLoader>();
}

void BuildGameScene(engine::Engine& engine) {
  engine::GameObject* game = engine.CreateObject(kGameSceneName);
  // The SDK start-up runs from the Game scene: remote defaults, attribution, analytics.
  CreateSdkObjects(engine, game);
  engine::Log::Info("Game scene loaded");
}

}  // namespace

void RegisterStartupScenes(engine::Engine& engine) {
  engine.RegisterScene(kBootSceneName, BuildBootScene);
  engine.RegisterScene(kGameSceneName, BuildGameScene);
}

}  // namespace inkway
