// Plays that start over in one running game against plays on fresh games: a table of levels
// played in one game must give, line for line, what a fresh game gives.
#include "app/level_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/storage/cached_settings_store.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/shop/shop_controller.h"
#include "tools/level/reference_lines.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using Line = std::vector<engine::Vec2>;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

// The plays of a level check each build a fresh game from the same assets: the catalogue and
// the reward table are parsed once for all of them.
TEST(LevelPlayer, PlaysOfOneProcessShareTheParsedCatalogueAndRewardTable) {
  LevelPlayerOptions options;
  options.assets_root = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";
  LevelPlayer player(options);
  ASSERT_TRUE(player.Boot(1, false));
  const auto catalogue = player.game().screens.shopController->shopDatabase;
  const auto rewards = player.game().screens.endgameController->levelRewardData;
  ASSERT_NE(catalogue, nullptr);
  ASSERT_NE(rewards, nullptr);
  ASSERT_TRUE(player.Boot(2, false));
  EXPECT_EQ(player.game().screens.shopController->shopDatabase, catalogue);
  EXPECT_EQ(player.game().screens.endgameController->levelRewardData, rewards);
}

struct Play {
  int number = 0;
  bool bonus = false;
  Line line;
};

std::vector<Play> ReferencePlays() {
  tools::level::LevelIssues issues;
  const tools::level::ReferenceLines lines =
      tools::level::LoadReferenceLines(kAssets / "levels" / "solutions.json", &issues);
  std::vector<Play> plays;
  for (const auto& [number, line] : lines.levels) plays.push_back({number, false, line});
  for (const auto& [number, line] : lines.bonus) plays.push_back({number, true, line});
  return plays;
}

LevelPlayerOptions Options() {
  LevelPlayerOptions options;
  options.assets_root = kAssets;
  options.fresh_state_each_play = true;
  return options;
}

// The reference line of level 2 dropped 1.5 units lower: it falls on the figure in the gap.
Line Lowered(const Line& line) {
  Line lowered = line;
  for (engine::Vec2& p : lowered) p.y += 288.f;
  return lowered;
}

std::string Describe(const Play& play) {
  return (play.bonus ? "bonus " : "level ") + std::to_string(play.number);
}

class LevelPlayerStartOver : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// Bit for bit: outcome, game seconds and fixed steps of every play, whatever was played before
// it in the same game (wins with their end screens, a loss with its restart, a timeout).
TEST_F(LevelPlayerStartOver, EveryPlayInOneGameGivesWhatAFreshGameGives) {
  const std::vector<Play> reference = ReferencePlays();
  ASSERT_GE(reference.size(), 3u);
  std::vector<Play> reversed(reference.rbegin(), reference.rend());
  const Play& second = reference[1];
  ASSERT_FALSE(second.bonus);
  std::vector<Play> mixed = {{second.number, false, Lowered(second.line)},
                             second,
                             {reference.back().number, reference.back().bonus, {}},
                             reference.back(),
                             reference.front()};
  struct Order {
    const char* name;
    std::vector<Play> plays;
  };
  const std::vector<Order> orders = {
      {"as the level check plays them", reference},
      {"backwards", reversed},
      {"after a loss and a timeout", mixed},
  };

  bool lost = false;
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    // The game reaches its controller through one current instance: the fresh games play
    // first, each gone before the next one starts.
    std::vector<LevelPlayResult> fresh_results;
    for (const Play& play : order.plays) {
      fresh_results.push_back(LevelPlayer(Options()).PlayLevel(play.number, play.bonus, play.line));
    }
    LevelPlayer together(Options());
    for (std::size_t i = 0; i < order.plays.size(); ++i) {
      const Play& play = order.plays[i];
      const LevelPlayResult& fresh = fresh_results[i];
      const LevelPlayResult after = together.PlayLevel(play.number, play.bonus, play.line);
      EXPECT_EQ(LevelOutcomeName(after.outcome), LevelOutcomeName(fresh.outcome)) << Describe(play);
      EXPECT_EQ(after.steps_to_outcome, fresh.steps_to_outcome) << Describe(play);
      EXPECT_EQ(after.seconds_to_outcome, fresh.seconds_to_outcome) << Describe(play);
      lost = lost || fresh.outcome == LevelOutcome::Lose;
    }
    EXPECT_EQ(together.boots(), 1) << "every play after the first started over in one game";
  }
  EXPECT_TRUE(lost) << "the lowered line must lose, or the table tests no loss";
}

// The game's stored values; the SDK's session records are the launch's, written on its own
// thread whenever the start-up gets to them.
engine::SettingsValues StoredValues(LevelPlayer& player) {
  const auto* store = dynamic_cast<const engine::CachedSettingsStore*>(&player.store());
  engine::SettingsValues values = store != nullptr ? store->Snapshot() : engine::SettingsValues{};
  for (const std::string_view key : SdkSessionRecordKeys()) values.Erase(key);
  return values;
}

// What a play leaves behind is gone when the next one starts, for a level and a bonus level:
// coins and progress of a win and its panel on the way, a loss's restart and failed attempt,
// and a play cut short just after a crash (as the level probe stops one), with the camera
// still shaking.
TEST_F(LevelPlayerStartOver, NextPlayStartsFromAFreshGamesState) {
  const std::vector<Play> reference = ReferencePlays();
  ASSERT_GE(reference.size(), 3u);
  ASSERT_TRUE(reference.back().bonus);
  const Play& first = reference[1];
  struct Before {
    const char* name;
    Line line;
    bool cut_short_at_crash;
  };
  const std::vector<Before> befores = {{"a win", first.line, false},
                                       {"a loss", Lowered(first.line), false},
                                       {"a play stopped at a crash", Lowered(first.line), true}};
  for (const Play& next : {reference[2], reference.back()}) {
    SCOPED_TRACE(Describe(next));
    const int stored_level = next.bonus ? next.number * 10 : next.number;
    engine::SettingsValues fresh_values;
    int fresh_bodies = 0;
    engine::Vec2 fresh_camera;
    LevelPlayResult fresh_result;
    {
      LevelPlayer fresh(Options());
      ASSERT_TRUE(fresh.StartPlay(stored_level, next.bonus));
      fresh_values = StoredValues(fresh);
      fresh_bodies = fresh.engine().service<engine::PhysicsWorld>()->bodyCount();
      fresh_camera = fresh.render().camera().position();
    }
    fresh_result = LevelPlayer(Options()).PlayLevel(next.number, next.bonus, next.line);

    for (const Before& before : befores) {
      SCOPED_TRACE(before.name);
      LevelPlayer player(Options());
      ASSERT_TRUE(player.StartPlay(first.number, first.bonus));
      GameController& game = player.game();
      if (before.cut_short_at_crash) {
        player.DrawLine(before.line);
        ASSERT_TRUE(player.RunUntil(
            [&game] {
              const LevelController* level = game.currentLevelController();
              return level != nullptr && level->isHasCarDestroyed;
            },
            10.0));
      } else {
        player.PlayLevel(first.number, first.bonus, before.line);
      }
      ASSERT_TRUE(player.StartPlay(stored_level, next.bonus));
      EXPECT_EQ(player.boots(), 1);
      EXPECT_EQ(StoredValues(player).All(), fresh_values.All());
      EXPECT_EQ(game.state(), GameState::WAITDRAW);
      EXPECT_EQ(game.currentFailedAttemp(), 0);
      EXPECT_FALSE(game.screens.endgameController->winPanelRunning());
      EXPECT_EQ(player.engine().time().time_scale(), 1.f);
      EXPECT_EQ(player.engine().service<engine::PhysicsWorld>()->bodyCount(), fresh_bodies);
      EXPECT_EQ(player.render().camera().position().x, fresh_camera.x);
      EXPECT_EQ(player.render().camera().position().y, fresh_camera.y);
      // The last play's win panel never comes up over the new level.
      player.RunFrames(120);
      EXPECT_FALSE(game.screens.endgameController->panelWinGame->activeSelf());
      EXPECT_EQ(game.state(), GameState::WAITDRAW);

      const LevelPlayResult after = player.PlayLevel(next.number, next.bonus, next.line);
      EXPECT_EQ(LevelOutcomeName(after.outcome), LevelOutcomeName(fresh_result.outcome));
      EXPECT_EQ(after.steps_to_outcome, fresh_result.steps_to_outcome);
    }
  }
}

}  // namespace
}  // namespace inkway
