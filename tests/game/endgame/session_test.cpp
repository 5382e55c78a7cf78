// Levels 1-12 played through the real game headless: the reference lines, and every button of
// the end-of-level screens pressed by its scene path as a script would, on simulated ad
// networks in deterministic mode. The stores in the data dir are read back with SQL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/level_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_script.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/press_target.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "tests/support/sqlite_query.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";
const std::string kWin = "Main Canvas/Win Panel/Box/";
const std::string kClaim = "Main Canvas/Claim Panel/Box/";
const std::string kBonus = "Main Canvas/Bonus Offer Panel/Box/";

std::vector<engine::Vec2> ReferenceLine(int number, bool bonus) {
  std::ifstream in(kAssets / "levels/solutions.json");
  const nlohmann::json solutions = nlohmann::json::parse(in);
  std::vector<engine::Vec2> line;
  for (const auto& p : solutions.at(bonus ? "bonus" : "levels").at(std::to_string(number))) {
    line.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
  }
  return line;
}

class Session : public ::testing::Test {
 protected:
  void Start(const char* profile) {
    static std::atomic<int> counter{0};
    data_dir_ = fs::path(::testing::TempDir()) /
                ("inkway_session_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(data_dir_);
    fs::create_directories(data_dir_);
    LevelPlayerOptions options;
    options.assets_root = kAssets;
    options.ads_profile = profile;
    options.data_dir = data_dir_;
    player_ = std::make_unique<LevelPlayer>(options);
    ASSERT_TRUE(player_->Boot(1, false));
  }
  void TearDown() override {
    player_.reset();
    std::error_code ec;
    fs::remove_all(data_dir_, ec);
  }

  EndgameController& endgame() { return *player_->game().endgameController; }

  // Waits until the button at `path` would take a finger's press, then presses it by script.
  void Press(const std::string& path, double seconds = 30.0) {
    std::string why = "never shown";
    const bool ready = player_->RunUntil(
        [&] {
          const auto* object = engine::FindByPath(player_->engine(), path);
          const auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
          return button != nullptr && button->IsInteractable() &&
                 button->onClick.listenerCount() > 0 &&
                 engine::FindPressPoint(player_->engine(), path, &why).has_value();
        },
        seconds);
    ASSERT_TRUE(ready) << path << ": " << why;
    std::string error;
    auto script = engine::ParsePointerScript(
        R"({"events": [{"at": 0, "type": "press", "object": ")" + path + R"("}]})", path, &error);
    ASSERT_TRUE(script) << error;
    engine::Engine& e = player_->engine();
    e.service<engine::Input>()->AddSource(std::make_unique<engine::ScriptedPointer>(
        std::move(*script),
        [&e](std::string_view p, std::string* w) { return engine::FindPressPoint(e, p, w); }));
    player_->RunFrames(1);
  }

  // Plays the level on screen with its reference line to a win.
  void Win(int number, bool bonus) {
    player_->DrawLine(ReferenceLine(number, bonus));
    const LevelPlayResult result = player_->RunToOutcome(20.0);
    ASSERT_EQ(LevelOutcomeName(result.outcome), "Win") << number << (bonus ? " (bonus)" : "");
  }
  void WaitForLevel(bool bonus) {
    ASSERT_TRUE(player_->RunUntil(
        [&] {
          const LevelController* level = player_->game().currentLevelController();
          return level != nullptr && level->isLevelBonus == bonus &&
                 player_->game().state() == GameState::WAITDRAW;
        },
        60.0));
  }
  int Coins() { return player_->store().GetInt("coin", 0); }

  Rows Query(const std::string& file, const std::string& sql) {
    return engine::testing::QueryRows(data_dir_ / file, sql);
  }
  int CountEvents(const std::string& name, const std::string& param) {
    const Rows rows =
        Query("analytics.sqlite", "SELECT count(*) FROM events WHERE name = '" + name +
                                      "' AND params LIKE '%\"" + param + "\"%'");
    return rows.empty() ? 0 : std::stoi(rows[0][0]);
  }
  std::string Setting(const std::string& key) {
    const Rows rows =
        Query("settings.sqlite", "SELECT value FROM stored_settings WHERE key = '" + key + "'");
    return rows.empty() ? "" : rows[0][0];
  }

  // One win's end: decline on odd levels, watch the ad on even ones (and take the plain reward
  // when no ad comes), then claim an offered item or accept the bonus level.
  void FinishLevel(bool ads_fill) {
    const int level = player_->game().currentLevel();
    const int before = Coins();
    if (level % 2 == 1) {
      Press(kWin + "Decline Button");
      expected_coins_ += endgame().currentReward;
    } else if (ads_fill) {
      Press(kWin + "View Ads Button");
      expected_coins_ += endgame().currentAdsReward;  // the multiplier frozen by the press
      ++watched_;
    } else {
      Press(kWin + "View Ads Button");  // nothing loaded: the no-ads notice, the panel stays
      ASSERT_TRUE(endgame().panelWinGame->activeSelf());
      Press(kWin + "Decline Button");
      expected_coins_ += endgame().currentReward;
    }
    ASSERT_TRUE(player_->RunUntil([&] { return !endgame().winPanelRunning(); }, 40.0)) << level;
    EXPECT_EQ(Coins(), expected_coins_) << "after level " << level << " from " << before;
  }
  void ClaimItem(bool ads_fill) {
    if (ads_fill) {
      Press(kClaim + "Claim Button");
      ++claimed_;
    } else {
      Press(kClaim + "Claim Button");
      Press(kClaim + "No Claim Button");
    }
  }

  void PlaySession(bool ads_fill) {
    for (int level = 1; level <= 12; ++level) {
      ASSERT_NO_FATAL_FAILURE(Win(level, false));
      ASSERT_NO_FATAL_FAILURE(FinishLevel(ads_fill));
      if (level == 9) {
        Press(kBonus + "To Bonus Button");  // the first bonus level is free
        ASSERT_NO_FATAL_FAILURE(WaitForLevel(true));
        ASSERT_NO_FATAL_FAILURE(Win(1, true));
        ASSERT_NO_FATAL_FAILURE(FinishLevel(ads_fill));
      } else if (level == 2 || level == 5 || level == 8 || level == 12) {
        ASSERT_NO_FATAL_FAILURE(ClaimItem(ads_fill));
      }
      ASSERT_NO_FATAL_FAILURE(WaitForLevel(false));
    }
  }

  fs::path data_dir_;
  std::unique_ptr<LevelPlayer> player_;
  int expected_coins_ = 0;
  int watched_ = 0;
  int claimed_ = 0;
};

TEST_F(Session, AlwaysFillPaysMultipliedCoinsAndGrantsEveryItem) {
  ASSERT_NO_FATAL_FAILURE(Start("always-fill"));
  ASSERT_NO_FATAL_FAILURE(PlaySession(true));
  EXPECT_EQ(Setting("level"), "13");
  EXPECT_EQ(Setting("coin"), std::to_string(expected_coins_));
  EXPECT_EQ(Setting("purchased_car"), "0+1+3");
  EXPECT_EQ(Setting("purchased_smoke"), "0+1");
  EXPECT_EQ(Setting("purchased_bg"), "0+1");
  EXPECT_EQ(CountEvents("rewarded_ads_success", "end_game_bonus_coin_success"), watched_);
  EXPECT_EQ(CountEvents("rewarded_ads_success", "button_gameplay_claim_item"), claimed_);
  EXPECT_EQ(claimed_, 4);
  EXPECT_EQ(CountEvents("button_click", "button_no_thanks"), 6);  // levels 1, 3, ..., 11
  EXPECT_EQ(Setting("total_rewarded_ads"), std::to_string(watched_ + claimed_));
  // Declines show paced interstitials: at least one, never one per decline here.
  const int interstitials = CountEvents("show_interstitial_ads", "No_Claim_Bonus_Coin");
  EXPECT_GT(interstitials, 0);
  EXPECT_LT(interstitials, 5);
  EXPECT_EQ(Setting("total_inter_ads"), std::to_string(interstitials));
}

TEST_F(Session, NoFillEndsWithThePlainRewardsOnly) {
  ASSERT_NO_FATAL_FAILURE(Start("no-fill"));
  ASSERT_NO_FATAL_FAILURE(PlaySession(false));
  EXPECT_EQ(Setting("level"), "13");
  EXPECT_EQ(Setting("coin"), std::to_string(expected_coins_));
  EXPECT_EQ(Setting("purchased_car"), "0");
  EXPECT_EQ(Setting("purchased_smoke"), "0");
  EXPECT_EQ(Setting("purchased_bg"), "0");
  EXPECT_EQ(CountEvents("rewarded_ads_success", "end_game_bonus_coin_success"), 0);
  EXPECT_EQ(Setting("total_rewarded_ads"), "0");
}

}  // namespace
}  // namespace inkway
