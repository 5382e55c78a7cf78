/*
 * Builds a complete game scene in code so that flow tests can drive the game frame by frame
 * without the shipped assets. SetUp writes a small assets folder, starts the game services over it
 * and wires the scene. A test then loads the stored level with StartGame, or through a loading
 * screen of its own, and moves on with the Run and Press helpers. Files and stored settings meant
 * for the first level have to be in place before that load. The raw pointers are shortcuts to
 * objects held elsewhere, so they mean nothing before SetUp has filled them.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/game_services.h"
#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/sdkglue/ads_controller.h"
#include "game/settings/button_change_state.h"
#include "game/settings/button_fx.h"
#include "game/settings/setting_controller.h"
#include "game/shop/shop_controller.h"
#include "tests/support/engine_fixture.h"

namespace inkway::testing {

// A game scene built in code: the game controller with every main-screen reference, the
// stand-ins it talks to, stored settings in memory, and an addressable loader over a temporary
// assets folder that holds small level files (levels 1 to 3 and bonus level 1 by default).
class GameFlowTest : public engine::testing::EngineTest {
 protected:
  // A folder of its own under the test temp dir, empty: `prefix`, the process id and a count.
  static std::filesystem::path FreshTempDir(const std::string& prefix) {
    // Static, so the count runs on through the tests of one process, whatever prefix they pass.
    // The process id keeps apart test programs that run at the same time in one temp dir: process
    // 1234 gets inkway_flow_1234_0, then inkway_flow_1234_1.
    static std::atomic<int> counter{0};
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (prefix + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a run that ended before its TearDown may have left a folder of
    // this name. The path is cleared but not created; the caller has to create it, as SetUp does.
    std::filesystem::remove_all(dir);
    return dir;
  }

  void SetUp() override {
    // The folder and its files are written before the services start, because the loader is set up
    // over this folder.
    root_ = FreshTempDir("inkway_flow_");
    std::filesystem::create_directories(root_ / "levels");
    // Maps the game's asset addresses to files by swapping the prefix and the extension:
    // "Assets/Prefabs/Level/Level 2.prefab" becomes "levels/level_2.json".
    WriteAsset("addressables.json", R"({
      "prefixes": {"Assets/Prefabs/Level/Level ": "levels/level_",
                   "Assets/Prefabs/LevelBonus/Level ": "levels/bonus_"},
      "extensions": {".prefab": ".json"}})");
    // Level 4 has no file, so a test that moves past level 3 reaches a number without an asset.
    for (int level = 1; level <= 3; ++level) WriteLevel(level);
    WriteAsset("levels/bonus_1.json",
               R"({"name": "Bonus 1", "components": [{"type": "LevelController",
                   "isLevelBonus": true}]})");

    // Set here, after a derived fixture has made its choices, so the temporary folder replaces any
    // assets root it put in the options.
    services_options_.assets_root = root_;
    // The options are moved from, so their contents are not to be relied on after this line.
    services_.emplace(AddGameServices(engine_, std::move(services_options_)));
    // These three point into the value held by services_ and are taken after emplace; emplacing
    // again would leave them dangling.
    store_ = &services_->store;
    types_ = &services_->types;
    assets_ = &services_->assets;
    // Reports a connection whatever the network of the test machine. A test for an offline start
    // sets the override to false after SetUp.
    engine_.app().SetReachabilityOverride(true);
    BuildScene();
  }

  void TearDown() override {
    // OnPlay is static and outlives the scene. Handlers left on it would be called in the next
    // test with objects that are gone.
    GameController::OnPlay.Clear();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that can't be removed doesn't fail a
    // test that has passed.
    std::filesystem::remove_all(root_, ec);
  }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read at once. An ofstream creates no folders: the parent has to exist already, as "levels"
  // does after SetUp.
  void WriteAsset(const std::string& path, const std::string& text) {
    std::ofstream(root_ / path) << text;
  }
  // The extra fields are pasted straight after the type, so the text must start with a comma: `,
  // "isLevelBonus": true` gives a component with both fields.
  void WriteLevel(int level, const std::string& extra_fields = "") {
    WriteAsset("levels/level_" + std::to_string(level) + ".json",
               R"({"name": "Level )" + std::to_string(level) +
                   R"(", "components": [{"type": "LevelController")" + extra_fields + "}]}");
  }

  // Returns the component, not the object; callers that need the object go through gameObject().
  // The scene root must exist, since it is passed as the parent.
  template <class T>
  T* AddChild(const std::string& name) {
    return engine_.CreateObject(name, scene_)->AddComponent<T>();
  }

  void BuildScene() {
    scene_ = engine_.CreateObject("Game");
    // AddComponent returns before the new component's fields can be filled in, so the scene is
    // wired inside one construction bracket. Every reference below is set by the time
    // EndConstruction is called.
    engine_.BeginConstruction();
    game_ = scene_->AddComponent<GameController>();
    game_->screens.LevelSpawnLocaltion = engine_.CreateObject("LevelSpawn", scene_);
    game_->screens.settingController = AddChild<SettingController>("Settings");
    shop_ = AddChild<ShopController>("Shop");
    shop_->adsController = shop_->gameObject().AddComponent<AdsController>();
    game_->screens.shopController = shop_;
    endgame_ = AddChild<EndgameController>("Endgame");
    game_->screens.endgameController = endgame_;
    // The buttons are children of their panel, so a hidden panel makes them inactive in the
    // hierarchy. PressIfReady relies on this to refuse a button whose panel is not showing.
    endgame_->panelWinGame = engine_.CreateObject("WinPanel", scene_);
    endgame_->viewAdsButton = engine_.CreateObject("ViewAds", endgame_->panelWinGame.get())
                                  ->AddComponent<engine::Button>();
    endgame_->declineButton = engine_.CreateObject("Decline", endgame_->panelWinGame.get())
                                  ->AddComponent<engine::Button>();
    endgame_->invText = AddChild<engine::Text>("InvText");
    endgame_->panelAskLevelBonus = engine_.CreateObject("AskBonus", scene_);
    endgame_->ToBonusLevelButton =
        engine_.CreateObject("ToBonus", endgame_->panelAskLevelBonus.get())
            ->AddComponent<engine::Button>();
    endgame_->DeclineBonusLevelButton =
        engine_.CreateObject("DeclineBonus", endgame_->panelAskLevelBonus.get())
            ->AddComponent<engine::Button>();
    endgame_->panelRewardClaim = engine_.CreateObject("Claim", scene_);
    endgame_->claimRewardButton =
        engine_.CreateObject("ClaimButton", endgame_->panelRewardClaim.get())
            ->AddComponent<engine::Button>();
    endgame_->noClaimRewardButton =
        engine_.CreateObject("NoClaimButton", endgame_->panelRewardClaim.get())
            ->AddComponent<engine::Button>();
    confirm_ = AddChild<ConfirmPopupController>("ConfirmPopup");
    game_->screens.confirmPopupController = confirm_;
    // The panel is a separate object from the one that carries the controller, so hiding the panel
    // doesn't deactivate the controller.
    confirm_->confirmPanelGO = engine_.CreateObject("ConfirmPanel", scene_);
    confirm_->confirmButton =
        engine_.CreateObject("Yes", confirm_->confirmPanelGO.get())->AddComponent<engine::Button>();
    confirm_->cancelButton =
        engine_.CreateObject("No", confirm_->confirmPanelGO.get())->AddComponent<engine::Button>();
    game_->screens.restartButton = AddChild<engine::Button>("RestartButton");
    // Shaking() reads this component without a null check, so it has to be on the restart button.
    game_->screens.restartButton->gameObject().AddComponent<ButtonFX>();
    game_->screens.shopButton = AddChild<engine::Button>("ShopButton");
    game_->screens.settingButton = AddChild<engine::Button>("SettingButton");
    game_->screens.levelText = AddChild<engine::Text>("LevelText");
    game_->screens.backGroundL1 = AddChild<engine::Image>("BackgroundL1");
    game_->screens.backGroundL2 = AddChild<engine::Image>("BackgroundL2");
    game_->screens.backGroundPurchaseL1 = AddChild<engine::Image>("BackgroundPurchaseL1");
    game_->screens.backGroundPurchaseL2 = AddChild<engine::Image>("BackgroundPurchaseL2");
    for (int i = 0; i < 3; ++i) {
      game_->screens.screenConfetties.push_back(
          AddChild<engine::ParticleSystem>("Confetti " + std::to_string(i)));
    }
    game_->confettiTotalFireTime = 1.5f;
    game_->screens.PanelSkipLevel = engine_.CreateObject("PanelSkipLevel", scene_);
    game_->screens.btnSkipLevel =
        engine_.CreateObject("BtnSkip", game_->screens.PanelSkipLevel.get())
            ->AddComponent<engine::Button>();
    game_->screens.btnSkipLevel->gameObject().AddComponent<ButtonChangeState>();
    game_->screens.btnNoSkipLevel =
        engine_.CreateObject("BtnNoSkip", game_->screens.PanelSkipLevel.get())
            ->AddComponent<engine::Button>();
    game_->screens.NoInternetPanel = engine_.CreateObject("NoInternetPanel", scene_);
    game_->screens.AdsCoverPanel = engine_.CreateObject("AdsCoverPanel", scene_);
    game_->screens.failedRewardAdsText = AddChild<engine::Text>("FailedRewardAdsText");
    game_->screens.noAdsAvailableText = AddChild<engine::Text>("NoAdsAvailableText");
    game_->screens.secondaryCustomText = AddChild<engine::Text>("SecondaryCustomText");
    // Left in its default state here; the loading tests switch it on themselves to see whether the
    // loading screen hides it.
    game_->screens.testPanel = engine_.CreateObject("TestPanel", scene_);
    engine_.EndConstruction();
  }

  // Initialises the controller and builds the stored level, as start-up does.
  void StartGame() {
    // The controller is initialised before the loading state is entered. The result of the wait is
    // dropped, so a level that doesn't load, for instance without a connection, still returns here
    // after 30 frames; a test that depends on the level checks for it.
    game_->initGameController();
    game_->OnStateLoading();
    RunUntilState(GameState::WAITDRAW);
  }

  // Steps frames until the state is reached (at most `max_frames`); false if it never is.
  bool RunUntilState(GameState state, int max_frames = 30) {
    // The state is tested before each frame, so a state already reached costs no frame, and once
    // more after the loop for the last frame. A state entered and left within one frame is missed;
    // tests look for such states in the log.
    for (int i = 0; i < max_frames; ++i) {
      if (game_->state() == state) return true;
      RunFrames(1);
    }
    return game_->state() == state;
  }

  // Steps frames until `button` answers a press (shown, enabled, one handler), then presses it.
  bool PressWhenReady(const engine::Ref<engine::Button>& button, int max_frames = 600) {
    // 600 frames are 10 s of game time at 60 frames a second, which leaves room for buttons that
    // appear or gain their handler late.
    for (int i = 0; i < max_frames; ++i) {
      if (PressIfReady(button)) return true;
      RunFrames(1);
    }
    return false;
  }
  // After a win: takes the plain reward on the win panel and runs until the next level is on
  // screen (the bonus offer and the claim panel, if they come, are declined too).
  bool DeclineToNextLevel() {
    if (!PressWhenReady(endgame_->declineButton)) return false;
    // At most 900 frames, 15 s of game time. Both offers are tried on each frame because either
    // may come at any point or not at all; a press that isn't possible is simply a false result,
    // ignored here.
    for (int i = 0; i < 900; ++i) {
      // WAITDRAW by itself is not enough: the win panel must have finished too, or the caller
      // would go on while its sequence is still running.
      if (game_->state() == GameState::WAITDRAW && !endgame_->winPanelRunning()) return true;
      PressIfReady(endgame_->DeclineBonusLevelButton);
      PressIfReady(endgame_->noClaimRewardButton);
      RunFrames(1);
    }
    return false;
  }
  bool PressIfReady(const engine::Ref<engine::Button>& button) {
    // The null test comes first because the others dereference the button. A button without
    // handlers counts as not ready: invoking it would do nothing, yet PressWhenReady would report
    // a press and stop waiting.
    if (!button || !button->IsInteractable() || !button->gameObject().activeInHierarchy() ||
        button->onClick.listenerCount() == 0) {
      return false;
    }
    // Calls the handlers directly, without pointer input, so the checks above are what keeps a
    // test from pressing something a player could not.
    button->onClick.Invoke();
    return true;
  }
  // After a win: takes the plain reward and runs until the win panel has routed onward.
  bool DeclineWinPanelOnly() {
    // Presses nothing after the decline button, so a bonus offer or claim panel that follows is
    // left open for the test to examine.
    if (!PressWhenReady(endgame_->declineButton)) return false;
    for (int i = 0; i < 600 && endgame_->winPanelRunning(); ++i) RunFrames(1);
    return !endgame_->winPanelRunning();
  }
  // Answers the open confirmation with yes.
  void Confirm() { confirm_->confirmButton->onClick.Invoke(); }

  int LevelsOnScreen() const {
    int count = 0;
    for (const auto& child : game_->screens.LevelSpawnLocaltion->children()) {
      // A destroyed object can stay among the children until its destruction is carried out.
      // Skipping those keeps an old level from being counted beside the new one during a restart.
      if (!child->destroyPending() && child->GetComponent<LevelController>() != nullptr) ++count;
    }
    return count;
  }

  bool Shaking() const {
    return game_->screens.restartButton->gameObject().GetComponent<ButtonFX>()->isShaking;
  }

  std::filesystem::path root_;
  engine::SettingsStore* store_ = nullptr;
  // What a fixture built on this one wants other than the headless defaults, set before SetUp.
  GameServicesOptions services_options_;
  // Optional because the services can't be built until SetUp knows the assets folder.
  std::optional<GameServices> services_;
  engine::TypeRegistry* types_ = nullptr;
  engine::AddressableLoader* assets_ = nullptr;
  // From here to confirm_ the pointers are filled by BuildScene and own nothing.
  engine::GameObject* scene_ = nullptr;
  GameController* game_ = nullptr;
  ShopController* shop_ = nullptr;
  EndgameController* endgame_ = nullptr;
  ConfirmPopupController* confirm_ = nullptr;
  // A member, so it exists before SetUp runs, and each test gets a fresh one with its own fixture
  // object.
  engine::LogCapture log_;
};

}  // namespace inkway::testing
