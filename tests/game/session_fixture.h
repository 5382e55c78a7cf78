#pragma once

// A game played headless through the real app start-up, as a player would: levels won by their
// reference lines, UI objects pressed by their scene paths through a pointer script, simulated
// ad networks in deterministic mode, and both stores of the data dir read back with SQL.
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
#include "engine/input/input.h"
#include "engine/input/pointer_script.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/press_target.h"
#include "engine/ui/selectable.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "platform/analytics/analytics_service.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "tests/support/sqlite_query.h"

namespace inkway::testing {

class GameSession : public ::testing::Test {
 protected:
  using Rows = std::vector<std::vector<std::string>>;

  static std::filesystem::path Assets() {
    return std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";
  }

  static std::vector<engine::Vec2> ReferenceLine(int number, bool bonus) {
    std::ifstream in(Assets() / "levels/solutions.json");
    const nlohmann::json solutions = nlohmann::json::parse(in);
    std::vector<engine::Vec2> line;
    for (const auto& p : solutions.at(bonus ? "bonus" : "levels").at(std::to_string(number))) {
      line.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    }
    return line;
  }

  // A game from a fresh data dir on the ad profile given; `fresh_start` also runs the loading
  // screen and leaves the player unrated.
  void Start(const char* profile, bool fresh_start = false) {
    static std::atomic<int> counter{0};
    data_dir_ = std::filesystem::path(::testing::TempDir()) /
                ("inkway_session_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(data_dir_);
    std::filesystem::create_directories(data_dir_);
    LevelPlayerOptions options;
    options.assets_root = Assets();
    options.ads_profile = profile;
    options.data_dir = data_dir_;
    options.fresh_start = fresh_start;
    player_ = std::make_unique<LevelPlayer>(options);
    ASSERT_TRUE(player_->Boot(1, false));
  }
  void TearDown() override {
    player_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }

  GameController& game() { return player_->game(); }
  EndgameController& endgame() { return *game().screens.endgameController; }

  // Waits until the object at `path` would take a finger's press (a button that answers, or any
  // other pressable UI object), then presses it by script.
  void Press(const std::string& path, double seconds = 30.0) {
    std::string why = "never shown";
    const bool ready = player_->RunUntil(
        [&] {
          const auto* object = engine::FindByPath(player_->engine(), path);
          const auto* target =
              object != nullptr ? object->GetComponent<engine::Selectable>() : nullptr;
          const auto* button = dynamic_cast<const engine::Button*>(target);
          return target != nullptr && target->IsInteractable() &&
                 (button == nullptr || button->onClick.listenerCount() > 0) &&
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
  void Win(int number, bool bonus = false) {
    player_->DrawLine(ReferenceLine(number, bonus));
    const LevelPlayResult result = player_->RunToOutcome(20.0);
    ASSERT_EQ(LevelOutcomeName(result.outcome), "Win") << number << (bonus ? " (bonus)" : "");
  }
  void WaitForLevel(bool bonus) {
    ASSERT_TRUE(player_->RunUntil(
        [&] {
          const LevelController* level = game().currentLevelController();
          return level != nullptr && level->isLevelBonus == bonus &&
                 game().state() == GameState::WAITDRAW;
        },
        60.0));
  }
  int Coins() { return player_->store().GetInt("coin", 0); }

  // Analytics writes on its service's own thread: what the game logged is stored before a read.
  Rows Query(const std::string& file, const std::string& sql) {
    if (player_) VelmorFoundation::Firebase::FirebaseManager::Instance().service().Flush();
    return engine::testing::QueryRows(data_dir_ / file, sql);
  }
  // Events named `name` whose parameters hold the text `param` as a value.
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

  std::filesystem::path data_dir_;
  std::unique_ptr<LevelPlayer> player_;
};

}  // namespace inkway::testing
