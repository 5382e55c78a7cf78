#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/boot_scene.h"
#include "app/game_services.h"
#include "app/sdk_startup.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/loading_controller.h"
#include "game/sdkglue/ads_controller.h"
#include "game/shop/shop_controller.h"
#include "game/world/line_draw_controller.h"
#include "tests/support/engine_fixture.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";
// Frames from loading the Game scene to the first level on screen, with room to spare.
constexpr int kStartUpFrames = 480;

// An integer setting as the file holds it, read through a separate connection.
std::optional<int> StoredInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM stored_settings WHERE key = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

fs::path FreshDir(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("inkway_" + what + "_" + std::to_string(::getpid()) + "_" + info->name());
  fs::remove_all(dir);
  return dir;
}

// The Game scene as the app builds it: the app's services over a null renderer and audio, the
// game services over the shipped assets, the SDK bound to a fresh data dir.
class GameSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    data_dir_ = FreshDir("game_scene");
    GameServicesOptions options;
    options.assets_root = kAssets;
    options.store = engine::SqliteSettingsStore::OpenInDataDir(data_dir_);
    options.render_backend = std::make_unique<engine::NullRenderBackend>();
    AddGameServices(engine_, std::move(options));
    engine_.app().SetReachabilityOverride(true);
    sdk_ = std::make_unique<SdkStartup>(engine_, data_dir_);
    // As a headless run has them (callbacks at frame ends after their latency), with no ad to
    // fill, so start-up shows no app-open ad.
    SdkStartup::AddAdNetworks(engine_, data_dir_, std::string("no-fill"), /*headless=*/true);
    RegisterStartupScenes(engine_);
  }
  void TearDown() override {
    sdk_->Shutdown();
    GameController::OnPlay.Clear();
    std::error_code ec;
    fs::remove_all(data_dir_, ec);
  }

  GameController* LoadGame() {
    EXPECT_TRUE(engine_.LoadSceneNow(kGameSceneName));
    return GameController::instance;
  }

  engine::LogCapture log_;
  fs::path data_dir_;
  std::unique_ptr<SdkStartup> sdk_;
};

TEST_F(GameSceneTest, BootShowsTheGameScenesLoadingScreenInItsFirstFrame) {
  ASSERT_TRUE(engine_.LoadSceneNow(kBootSceneName));
  engine::GameObject* boot = engine_.Find(kBootSceneName);
  ASSERT_NE(boot, nullptr);
  // The same screen the Game scene opens with.
  const engine::GameObject* screen = boot->FindChild("Loading Screen");
  ASSERT_NE(screen, nullptr);
  const engine::GameObject* canvas = screen->FindChild("Loading Canvas");
  ASSERT_NE(canvas, nullptr);
  const engine::GameObject* title = canvas->FindChild("Title");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "Inkway");
  EXPECT_NE(canvas->FindChild("Car"), nullptr);
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Warning), 0);
  RunFrames(1);
  EXPECT_EQ(engine_.activeSceneName(), kGameSceneName);
  EXPECT_EQ(engine_.Find("Loading Screen"), nullptr);
  EXPECT_NE(engine_.Find("Loading Canvas"), nullptr);
}

TEST_F(GameSceneTest, BuildsFromItsPrefabWithEveryMainScreenReference) {
  GameController* game = LoadGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_TRUE(log_.Contains("Game scene loaded"));
  EXPECT_EQ(game->gameObject().name(), kGameSceneName);

  const std::map<std::string, bool> references = {
      {"LevelSpawnLocaltion", bool(game->screens.LevelSpawnLocaltion)},
      {"drawController", bool(game->screens.drawController)},
      {"settingController", bool(game->screens.settingController)},
      {"shopController", bool(game->screens.shopController)},
      {"adsController",
       game->screens.shopController && bool(game->screens.shopController->adsController)},
      {"endgameController", bool(game->screens.endgameController)},
      {"rateUsController", bool(game->screens.rateUsController)},
      {"confirmPopupController", bool(game->screens.confirmPopupController)},
      {"restartButton", bool(game->screens.restartButton)},
      {"shopButton", bool(game->screens.shopButton)},
      {"settingButton", bool(game->screens.settingButton)},
      {"levelText", bool(game->screens.levelText)},
      {"secondaryCustomText", bool(game->screens.secondaryCustomText)},
      {"backGroundL1", bool(game->screens.backGroundL1)},
      {"backGroundL2", bool(game->screens.backGroundL2)},
      {"backGroundPurchaseL1", bool(game->screens.backGroundPurchaseL1)},
      {"backGroundPurchaseL2", bool(game->screens.backGroundPurchaseL2)},
      {"PanelSkipLevel", bool(game->screens.PanelSkipLevel)},
      {"btnSkipLevel", bool(game->screens.btnSkipLevel)},
      {"btnNoSkipLevel", bool(game->screens.btnNoSkipLevel)},
      {"NoInternetPanel", bool(game->screens.NoInternetPanel)},
      {"AdsCoverPanel", bool(game->screens.AdsCoverPanel)},
      {"failedRewardAdsText", bool(game->screens.failedRewardAdsText)},
      {"noAdsAvailableText", bool(game->screens.noAdsAvailableText)},
      {"testPanel", bool(game->screens.testPanel)},
  };
  for (const auto& [name, set] : references) EXPECT_TRUE(set) << name;
  ASSERT_EQ(game->screens.screenConfetties.size(), 3u);
  for (const auto& confetti : game->screens.screenConfetties) EXPECT_TRUE(confetti);
  EXPECT_FALSE(game->backgroundPair.empty());
  EXPECT_NE(engine_.FindObjectOfType<LoadingController>(), nullptr);

  // Canvases draw over the world, so each background layer is drawn by a world sprite below
  // everything a level holds (levels draw from order 0 up).
  for (const auto* layer :
       {&game->screens.backGroundL1, &game->screens.backGroundL2,
        &game->screens.backGroundPurchaseL1, &game->screens.backGroundPurchaseL2}) {
    const auto* world = (*layer)->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(world, nullptr) << (*layer)->gameObject().name();
    EXPECT_LT(world->sortingOrder(), 0);
  }
}

TEST_F(GameSceneTest, FreshDataDirEndsStartUpWithTheDefaultProgressOnDisk) {
  GameController* game = LoadGame();
  ASSERT_NE(game, nullptr);
  // The loading screen hands over after its bar (5.75 s) and the car's drive (1 s).
  for (int i = 0; i < kStartUpFrames && game->state() != GameState::WAITDRAW; ++i) RunFrames(1);
  EXPECT_EQ(GameController::instance->state(),
            fs::exists(kAssets / "levels/level_1.json") ? GameState::WAITDRAW : GameState::LOADING);

  const fs::path file = data_dir_ / "settings.sqlite";
  const std::map<std::string, int> defaults = {
      {"level", 1},   {"playedLevel", 1},     {"coin", 0}, {"sound", 1},
      {"vibrate", 1}, {"total_inter_ads", 0}, {"rate", 0}, {"total_rewarded_ads", 0},
  };
  for (const auto& [key, value] : defaults) {
    EXPECT_EQ(StoredInt(file, key), value) << key;
  }
}

TEST_F(GameSceneTest, StartUpPutsTheStoredLevelOnScreenReadyToDraw) {
  if (!fs::exists(kAssets / "levels/level_1.json")) {
    GTEST_SKIP() << "assets/levels/level_1.json is not there yet";
  }
  GameController* game = LoadGame();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < kStartUpFrames && game->state() != GameState::WAITDRAW; ++i) RunFrames(1);
  ASSERT_EQ(game->state(), GameState::WAITDRAW);

  ASSERT_TRUE(game->currentLevelGO);
  EXPECT_EQ(game->currentLevelGO->parent(), game->screens.LevelSpawnLocaltion.get());
  EXPECT_NE(game->currentLevelGO->GetComponent<LevelController>(), nullptr);
  EXPECT_EQ(game->screens.levelText->text(), "Level 1");
  EXPECT_TRUE(game->screens.restartButton->interactable());
  EXPECT_TRUE(game->screens.shopButton->interactable());
  EXPECT_FALSE(game->screens.PanelSkipLevel->activeSelf());
  EXPECT_FALSE(game->screens.NoInternetPanel->activeSelf());
  EXPECT_FALSE(game->screens.AdsCoverPanel->activeSelf());
  // The level's background pair reaches the world sprite that draws it.
  const auto* lower =
      game->screens.backGroundL1->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(lower->sprite().name, game->screens.backGroundL1->sprite().name);
  EXPECT_FALSE(lower->sprite().name.empty());
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
}

// The app stores --level as the Game scene loads, and start-up keeps it. The first frame does
// not wait for that write (on a fresh data dir the store is still being created).
TEST(GameSceneAppTest, LevelFlagIsTheStoredLevelTheGameStartsAt) {
  if (!fs::exists(kAssets / "levels/level_2.json")) {
    GTEST_SKIP() << "assets/levels/level_2.json is not there yet";
  }
  const fs::path dir = FreshDir("level_flag");
  fs::create_directories(dir);
  const std::string command = "'" + std::string(INKWAY_APP_BINARY) +
                              "' --headless --online --frames 480 --level 2 --data-dir '" +
                              (dir / "data").string() + "' >'" + (dir / "log.txt").string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StoredInt(dir / "data" / "settings.sqlite", "level"), 2);
  // The level was never started, so its first start is not counted as played.
  EXPECT_EQ(StoredInt(dir / "data" / "settings.sqlite", "playedLevel"), 1);
  std::ifstream in(dir / "log.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t presented = log.find("I First frame presented");
  const std::size_t stored = log.find("I Starting at level 2");
  ASSERT_NE(stored, std::string::npos) << log;
  EXPECT_LT(presented, stored) << log;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Every loader reads the folder --assets names: the scene and levels come from the copy, and the
// SDK looks for its settings asset in the copy's sdk folder, not in the tree the game was built in.
TEST(GameSceneAppTest, AssetsFlagIsTheOneFolderEveryLoaderReads) {
  const fs::path dir = FreshDir("assets_flag");
  fs::create_directories(dir);
  const fs::path assets = dir / "assets";
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  fs::remove(assets / "sdk" / "VelmorAppSettings.json");
  const std::string command = "'" + std::string(INKWAY_APP_BINARY) +
                              "' --headless --online --frames 5 --assets '" + assets.string() +
                              "' --data-dir '" + (dir / "data").string() + "' >'" +
                              (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream in(dir / "log.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("I Assets: " + assets.string()), std::string::npos) << log;
  EXPECT_NE(log.find("Settings asset VelmorAppSettings cannot be read: " +
                     (assets / "sdk" / "VelmorAppSettings.json").string()),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Game scene loaded"), std::string::npos) << log;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace inkway
