/*
 * Drives GameController through level builds: normal, doubled, damaged, missing and bonus ones,
 * plus the read-ahead of later levels and the choice of backgrounds. A test usually writes level
 * files and the stored "level" first, starts a build, and then runs frames until WAITDRAW, because
 * a build does not finish in the call that requests it. Results are read from the screen texts,
 * the store and the captured log. The store is the link between steps: the controller takes its
 * level number from there and writes it back when it moves on or falls back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shop/shop_database.h"
#include "tests/game/flow/game_flow_fixture.h"

namespace inkway::testing {
namespace {

using LevelBuildTest = GameFlowTest;

TEST_F(LevelBuildTest, FreshStartBuildsLevelOneAndWaitsForTheLine) {
  game_->initGameController();
  EXPECT_EQ(game_->state(), GameState::LOADING);
  game_->OnStateLoading();
  EXPECT_EQ(LevelsOnScreen(), 0);  // the build finishes on a later frame
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_EQ(LevelsOnScreen(), 1);
  EXPECT_EQ(game_->screens.levelText->text(), "Level 1");
  EXPECT_EQ(game_->currentLevelGO->name(), "Level 1");
  EXPECT_TRUE(log_.Contains("GameAnalytics LogFirebaseUserProperty level_max 1"));
  EXPECT_TRUE(game_->screens.restartButton->interactable());  // re-enabled after WAITDRAW
}

// Both requests come before any frame runs, so the second meets a build still in progress. It is
// dropped with a log line rather than queued; the extra five frames would reveal a late second
// level.
TEST_F(LevelBuildTest, TwoBuildsInOneFrameBuildOneLevel) {
  game_->initGameController();
  game_->SetupScene(false);
  game_->SetupScene(false);
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  RunFrames(5);
  EXPECT_EQ(LevelsOnScreen(), 1);
  EXPECT_EQ(log_.Count("Doing setup scene, don't start another coroutine"), 1);
  EXPECT_EQ(log_.Count("Change game state: WAITDRAW"), 1);
}

TEST_F(LevelBuildTest, WinningTheLastLevelContinuesAtLevelOne) {
  // No level 4 is written here, so level 3 is the last one and the win has to look for a file that
  // does not exist.
  store_->SetInt("level", 3);
  StartGame();
  EXPECT_EQ(game_->screens.levelText->text(), "Level 3");
  log_.Clear();

  // Reporting all goals hit puts the controller in WIN within the same call; no frame has to run
  // first.
  game_->currentLevelController()->AllGoalTargetHitted();
  EXPECT_EQ(game_->state(), GameState::WIN);
  ASSERT_TRUE(DeclineToNextLevel());
  EXPECT_TRUE(log_.Contains("No level asset at Assets/Prefabs/Level/Level 4.prefab"));
  EXPECT_EQ(store_->GetInt("level"), 1);
  EXPECT_EQ(game_->screens.levelText->text(), "Level 1");
  EXPECT_EQ(LevelsOnScreen(), 1);
}

TEST_F(LevelBuildTest, DamagedLevelFileFallsBackToLevelOne) {
  // Two kinds of damage: level 2 is cut off and is not valid JSON, while level 3 parses but names
  // a component type that is unknown. Both must end in the same fallback.
  WriteAsset("levels/level_2.json", R"({"name": "Level 2", "components": [)");
  WriteAsset("levels/level_3.json", R"({"name": "Level 3", "components": [{"type": "Nope"}]})");
  for (int level : {2, 3}) {
    // The level has to be stored again on each pass, because the fallback of the previous pass
    // left 1 in the store.
    store_->SetInt("level", level);
    log_.Clear();
    game_->initGameController();
    game_->OnStateLoading();
    ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
    EXPECT_TRUE(log_.Contains("level_" + std::to_string(level) + ".json")) << level;
    EXPECT_GE(log_.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(store_->GetInt("level"), 1);
    EXPECT_EQ(game_->screens.levelText->text(), "Level 1");
  }
}

TEST_F(LevelBuildTest, MissingFirstLevelStopsInsteadOfRetrying) {
  // Level 1 is the fallback for other levels, so without it there is nothing left to fall back to.
  // A single log line after 20 frames shows that the build gives up instead of looping on itself.
  std::filesystem::remove(root_ / "levels/level_1.json");
  game_->initGameController();
  game_->OnStateLoading();
  RunFrames(20);
  EXPECT_EQ(LevelsOnScreen(), 0);
  EXPECT_EQ(log_.Count("Level 1 cannot be built"), 1);
}

TEST_F(LevelBuildTest, LevelTwelveAndItsBonusLevel) {
  WriteLevel(12);
  store_->SetInt("level", 12);
  StartGame();
  EXPECT_EQ(game_->screens.levelText->text(), "Level 12");
  EXPECT_FALSE(game_->isBonusGameEnd());
  EXPECT_EQ(GameController::getBonusLevel(12), 1);

  // The bonus level replaces the level on screen but leaves the stored number at 12, which
  // NextLevel relies on further down.
  game_->SetupBonusScene(false);
  RunFrames(5);
  EXPECT_EQ(game_->screens.levelText->text(), "Bonus");
  EXPECT_TRUE(game_->isBonusGameEnd());
  EXPECT_EQ(LevelsOnScreen(), 1);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogFirebaseUserProperty level_bonus_max 1"));

  // Leaving a bonus level keeps the number: it sat between 12 and its successor.
  game_->NextLevel(false);
  RunFrames(5);
  EXPECT_EQ(store_->GetInt("level"), 12);
  EXPECT_EQ(game_->screens.levelText->text(), "Level 12");
}

TEST_F(LevelBuildTest, MissingOrDamagedBonusLevelGoesOnAtTheNormalLevel) {
  WriteLevel(20);
  struct Case {
    const char* name;
    const char* bonus_file;  // null: no file
    const char* logged;
  };
  // The missing case must come first: the damaged case writes bonus_2.json, and nothing removes it
  // afterwards. Level 20 leads to bonus level 2, hence the 2 in both messages.
  const Case cases[] = {
      {"missing", nullptr, "get Level bonus Failed:2"},
      {"damaged", R"({"name": "Bonus 2", "components": [)", "Get level bonus failed: 2"}};
  for (const Case& c : cases) {
    if (c.bonus_file != nullptr) WriteAsset("levels/bonus_2.json", c.bonus_file);
    store_->SetInt("level", 20);
    log_.Clear();
    game_->initGameController();
    game_->SetupBonusScene(false);
    game_->SetupBonusScene(false);  // a second request while building is refused
    ASSERT_TRUE(RunUntilState(GameState::WAITDRAW)) << c.name;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
    EXPECT_EQ(game_->screens.levelText->text(), "Level 20") << c.name;
    // The bonus flag must be cleared when the bonus build fails; otherwise the normal level 20
    // would be treated as a bonus level when it ends.
    EXPECT_FALSE(game_->isBonusGameEnd()) << c.name;
    RunFrames(3);
    EXPECT_EQ(LevelsOnScreen(), 1) << c.name;
  }
}

TEST_F(LevelBuildTest, BonusEveryTenthLevel) {
  // The question is about the level after the stored one: 9 and 19 lead to 10 and 20 and give
  // true, while 10 leads to 11 and gives false.
  const std::pair<int, bool> cases[] = {{8, false}, {9, true}, {10, false}, {19, true}};
  for (const auto& [level, next_is_bonus] : cases) {
    store_->SetInt("level", level);
    EXPECT_EQ(game_->isNextLevelBonus(), next_is_bonus) << level;
  }
}

// Gives the asset address of a normal level, the key under which the read-ahead is looked up.
// Bonus levels live under a different folder.
std::string LevelAddress(int level) {
  return "Assets/Prefabs/Level/Level " + std::to_string(level) + ".prefab";
}

// Once a level is built, the levels a player can go to from it are read ahead: the same level
// (a restart), the next one, and the bonus level a win may offer; a bonus leads back.
TEST_F(LevelBuildTest, TheLevelsReachableFromABuiltLevelAreReadAhead) {
  WriteLevel(9);
  WriteLevel(10);
  const std::string bonus_1 = "Assets/Prefabs/LevelBonus/Level 1.prefab";
  struct Case {
    int level;
    bool bonus;
    const char* on_screen;
    std::vector<std::string> ahead;
  };
  // Level 9 has three levels ahead because its successor, 10, is a tenth level and so a bonus may
  // be offered. From the bonus level the way leads back to the stored level 10, not to 11.
  const Case cases[] = {
      {2, false, "Level 2", {LevelAddress(2), LevelAddress(3)}},
      {9, false, "Level 9", {LevelAddress(9), LevelAddress(10), bonus_1}},
      {10, true, "Bonus 1", {bonus_1, LevelAddress(10)}},
  };
  for (const Case& c : cases) {
    store_->SetInt("level", c.level);
    game_->initGameController();
    if (c.bonus) {
      game_->SetupBonusScene(false);
    } else {
      game_->OnStateLoading();
    }
    RunFrames(5);
    ASSERT_EQ(game_->currentLevelGO->name(), c.on_screen);
    for (const std::string& address : c.ahead) {
      EXPECT_NE(assets_->WaitForReadAhead(address), nullptr) << c.on_screen << ": " << address;
    }
    // Reading ahead stops at the direct neighbours: levels 4, 11 and 12 must not be held for the
    // three cases.
    EXPECT_EQ(assets_->WaitForReadAhead(LevelAddress(c.level + 2)), nullptr) << c.on_screen;
  }
}

// The next level after a win is the one read ahead, unless its file was edited since.
TEST_F(LevelBuildTest, NextLevelIsTheOneReadAheadOrTheFileAsEdited) {
  WriteLevel(4);
  store_->SetInt("level", 2);
  StartGame();
  const auto ahead = assets_->WaitForReadAhead(LevelAddress(3));
  ASSERT_NE(ahead, nullptr);
  game_->currentLevelController()->AllGoalTargetHitted();
  ASSERT_TRUE(DeclineToNextLevel());
  EXPECT_EQ(game_->currentLevelGO->name(), "Level 3");
  // Level 3 is now on screen and is read ahead again for its own restart. Getting the same pointer
  // back shows that the parsed level was reused.
  EXPECT_EQ(assets_->WaitForReadAhead(LevelAddress(3)), ahead);  // taken, not parsed again

  // Waits until the old level 4 has been read, so that the edit below really does make a finished
  // read-ahead stale.
  ASSERT_NE(assets_->WaitForReadAhead(LevelAddress(4)), nullptr);
  // The new name is what tells the two versions apart on screen; the level number in the store
  // remains 4.
  WriteAsset("levels/level_4.json",
             R"({"name": "Level 4 edited", "components": [{"type": "LevelController"}]})");
  game_->currentLevelController()->AllGoalTargetHitted();
  ASSERT_TRUE(DeclineToNextLevel());
  EXPECT_EQ(game_->currentLevelGO->name(), "Level 4 edited");
  EXPECT_EQ(store_->GetInt("level"), 4);
}

TEST_F(LevelBuildTest, BackgroundsByLevelRangeAndPurchase) {
  // Rows hold the lowest level, the highest level and the two pictures. Level 3 fits both 3-10 and
  // 1-5, and the 3-10 row is listed first on purpose: taking the first match would give
  // "late_lower" instead of "early_lower".
  game_->backgroundPair = {{3, 10, "late_lower", "late_upper"},
                           {1, 5, "early_lower", "early_upper"},
                           {11, 20, "far_lower", "far_upper"}};
  auto catalogue = std::make_shared<ShopDatabase>();
  // The background id is the index in this list, so six entries are needed for id 5 to exist.
  for (int i = 0; i < 6; ++i) {
    BackgroundData bg;
    bg.backgroundSpriteUnder = "bg" + std::to_string(i) + "_under";
    bg.backgroundSpriteUpper = "bg" + std::to_string(i) + "_upper";
    catalogue->backgroundDatas.push_back(bg);
  }
  shop_->shopDatabase = catalogue;

  store_->SetInt("level", 3);
  StartGame();
  // Overlapping rows: the smaller levelMin wins.
  EXPECT_EQ(game_->screens.backGroundL1->sprite().name, "early_lower");
  EXPECT_EQ(game_->screens.backGroundL2->sprite().name, "early_upper");
  EXPECT_FALSE(game_->screens.backGroundPurchaseL1->gameObject().activeSelf());

  // Applied background 3, trying background 5: the try wins.
  store_->SetInt("current_bg", 3);
  shop_->isTryingBackground = true;
  shop_->tryingBackgroundID = 5;
  WriteLevel(30);
  store_->SetInt("level", 30);  // no row: the level background keeps its pictures
  game_->SetupScene(false);
  RunFrames(5);
  EXPECT_EQ(game_->screens.levelText->text(), "Level 30");
  EXPECT_TRUE(game_->screens.backGroundPurchaseL1->gameObject().activeSelf());
  EXPECT_EQ(game_->screens.backGroundPurchaseL1->sprite().name, "bg5_under");
  EXPECT_EQ(game_->screens.backGroundPurchaseL2->sprite().name, "bg5_upper");
  EXPECT_EQ(game_->screens.backGroundL1->sprite().name, "early_lower");

  // With the try over, the applied background 3 from the store shows again after the next build.
  shop_->isTryingBackground = false;
  game_->SetupScene(false);
  RunFrames(5);
  EXPECT_EQ(game_->screens.backGroundPurchaseL2->sprite().name, "bg3_upper");
}

TEST_F(LevelBuildTest, BuildResetsConfettiAndTheLostCarFlag) {
  StartGame();
  // Sets up leftovers of a played level, running confetti and a lost car, so the checks after the
  // rebuild can tell a reset from a value that was never set.
  game_->screens.screenConfetties[0]->Play();
  // The controller is fetched again after the build rather than kept, so the flag is read from the
  // level that is current then.
  game_->currentLevelController()->isHasCarDestroyed = true;
  game_->SetupScene(false);
  RunFrames(5);
  EXPECT_FALSE(game_->screens.screenConfetties[0]->isPlaying());
  EXPECT_FALSE(game_->currentLevelController()->isHasCarDestroyed);
}

}  // namespace
}  // namespace inkway::testing
