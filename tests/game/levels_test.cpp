// The shipped levels played headless through the real game scene: scripted lines, fixed
// frames, and physics alone deciding each outcome.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/level_player.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/skeleton_animation.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/world/car_controller.h"
#include "game/world/line_draw_controller.h"
#include "game/world/line_script.h"
#include "game/world/spawn_point.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using Line = std::vector<engine::Vec2>;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

LevelPlayerOptions OptionsFor(const fs::path& assets) {
  LevelPlayerOptions options;
  options.assets_root = assets;
  return options;
}

// World point -> canvas pixels under the game's centred camera (192 px per unit).
engine::Vec2 Px(float x, float y) {
  // The world origin is the middle of the canvas at (540, 960). World y points up and canvas y
  // down, hence the minus: (0, 2) becomes (540, 576).
  return {540.f + x * 192.f, 960.f - y * 192.f};
}

// A straight stroke between two world points, one point about every 0.1 units.
Line Stroke(engine::Vec2 from, engine::Vec2 to) {
  // At least one step, since a stroke of no length would otherwise divide zero by zero below. The
  // loop includes both ends, so a line has one point more than it has steps.
  const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 0.1f));
  Line line;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    line.push_back(Px(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
  }
  return line;
}

// A short stroke high on the right, clear of every level's cars and bridges: it only starts
// play.
Line OutOfTheWay() {
  return Stroke({2.2f, 3.f}, {2.7f, 3.f});
}

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
  // The at() calls in ReferenceLine then throw on it, and GoogleTest reports that as a failure.
  return nlohmann::json::parse(in, nullptr, false);
}

// Points are stored as [x, y] pairs under the level number as text. They go to the player
// unchanged, so they have to be in canvas pixels already, not world units. A number without an
// entry throws.
Line ReferenceLine(int number, bool bonus) {
  const nlohmann::json solutions = ReadJson(kAssets / "levels/solutions.json");
  Line line;
  const auto& series = solutions.at(bonus ? "bonus" : "levels");
  for (const auto& p : series.at(std::to_string(number))) {
    line.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
  }
  return line;
}

// Asks for both signs, the effect showing and the body hidden. A car that lacks either reference
// counts as not exploded.
bool Exploded(const CarController& car) {
  return car.explosive && car.explosive->gameObject().activeSelf() && car.carBody &&
         !car.carBody->activeSelf();
}

// Entries without a car are skipped, so the list is empty until the level has placed its cars. The
// pointers go stale when the level is rebuilt.
std::vector<CarController*> SpawnedCars() {
  std::vector<CarController*> cars;
  if (LevelController* level = LevelController::instance) {
    for (const SpawnEntry& entry : level->spawnControllers) {
      if (entry.spawn && entry.spawn->currentCars) cars.push_back(entry.spawn->currentCars.get());
    }
  }
  return cars;
}

// ---- every level, from the table of shipped levels -------------------------------------------

struct LevelCase {
  int number;
  bool bonus;
};

// The level set runs from 1 to the first number without a file, as the game reads it.
int LastShippedLevel() {
  // A gap ends the set: with files 1, 2 and 4 the answer is 2. Without a level_1.json it is 0, and
  // the table gets no regular levels.
  int n = 0;
  while (fs::exists(kAssets / "levels" / ("level_" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::vector<LevelCase> ShippedLevelCases() {
  std::vector<LevelCase> cases;
  for (int n = 1; n <= LastShippedLevel(); ++n) cases.push_back({n, false});
  // Bonus levels are counted separately from 1, with the same stop at the first missing number.
  for (int b = 1; fs::exists(kAssets / "levels" / ("bonus_" + std::to_string(b) + ".json")); ++b) {
    cases.push_back({b, true});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
  return (info.param.bonus ? "Bonus" : "Level") + std::to_string(info.param.number);
}

// One game plays the whole table, level after level, as a player going through them would.
class ShippedLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  // Runs before the first fixture object of the suite is constructed. That matters because player_
  // below is a reference bound to *shared_ during construction.
  static void SetUpTestSuite() { shared_ = new LevelPlayer(OptionsFor(kAssets)); }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  static LevelPlayer* shared_;
  LevelPlayer& player_ = *shared_;
};
LevelPlayer* ShippedLevel::shared_ = nullptr;

TEST_P(ShippedLevel, ReferenceLineWins) {
  const LevelCase c = GetParam();
  const Line line = ReferenceLine(c.number, c.bonus);
  // A single point is a tap, which the game discards as a line, so a usable solution has at least
  // two.
  ASSERT_GE(line.size(), 2u);
  const LevelPlayResult result = player_.PlayLevel(c.number, c.bonus, line);
  // Comparing names rather than enum values makes a failure print the outcome as a word.
  EXPECT_EQ(LevelOutcomeName(result.outcome), "Win");
  EXPECT_LT(result.seconds_to_outcome, 20.0);
}

// With an empty line nothing starts play, so the run must end in a timeout with the game still
// waiting for a line. This also catches a level that would win by itself.
TEST_P(ShippedLevel, NoLineNeverWins) {
  const LevelCase c = GetParam();
  const LevelPlayResult result = player_.PlayLevel(c.number, c.bonus, {});
  EXPECT_EQ(LevelOutcomeName(result.outcome), "Timeout");
  EXPECT_EQ(player_.game().state(), GameState::WAITDRAW);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevelCases()), CaseName);

// ---- drawing, losing and moving on ----------------------------------------------------------

class LevelScenario : public ::testing::Test {
 protected:
  LevelPlayer& Player(const fs::path& assets = kAssets) {
    // Replaces any player from an earlier call, so references to that one are dead afterwards. The
    // new player is built before the old one is destroyed.
    player_ = std::make_unique<LevelPlayer>(OptionsFor(assets));
    return *player_;
  }
  // Game seconds until the log holds `text`; negative when it never does within `seconds`.
  double WhenLogged(LevelPlayer& player, const std::string& text, double seconds) {
    // Searches everything captured since the last Clear, so a text logged before the call matches
    // straight away and gives the current time.
    return player.RunUntil([&] { return log_.Contains(text); }, seconds) ? player.now() : -1.0;
  }

  // Declared before player_ and so destroyed after it: the capture is still there while the player
  // shuts down.
  engine::LogCapture log_;
  std::unique_ptr<LevelPlayer> player_;
};

TEST_F(LevelScenario, TapWithoutMovementDiscardsTheLineButLogsTheLevelStart) {
  LevelPlayer& player = Player();
  ASSERT_TRUE(player.Boot(1, false));
  // Reset after booting, so the 1 read further down can only have been stored by the tap.
  player.store().SetInt("playedLevel", 0);
  // One point means a press and a lift with no move between them.
  player.DrawLine({Px(0.f, 2.f)});
  player.RunFrames(30);
  EXPECT_EQ(player.game().state(), GameState::WAITDRAW);
  EXPECT_FALSE(player.game().screens.drawController->lineDrawed);
  EXPECT_FALSE(player.game().screens.drawController->currentDrawLine);
  EXPECT_TRUE(log_.Contains("LogLevelStart 1"));
  EXPECT_EQ(player.store().GetInt("playedLevel"), 1);

  // The player may still draw: a real line starts play.
  player.DrawLine(OutOfTheWay());
  EXPECT_EQ(player.game().state(), GameState::PLAY);
}

TEST_F(LevelScenario, ButtonsAndCannonsHaveTheirSoundsAsInTheApp) {
  LevelPlayer& player = Player();
  ASSERT_TRUE(player.Boot(1, false));
  const auto* audio = player.engine().service<engine::AudioManager>();
  ASSERT_NE(audio, nullptr);
  // EXPECT lets the loop go on after a missing group, and the streamed name tells which one it
  // was.
  for (const char* name : {"ButtonClick", "Cannon", "Explosive", "CarRun"}) {
    EXPECT_TRUE(audio->HasGroup(name)) << name;
  }
}

TEST_F(LevelScenario, LineIntoANoDrawZoneEndsThereAndStartsPlay) {
  // Level 3's red sky covers x -1.2..1.2 above y 0.6; the stroke climbs into it.
  LevelPlayer& player = Player();
  ASSERT_TRUE(player.Boot(3, false));
  // About 3.2 units long, so 33 points that climb 0.0625 each. The zone's right edge is left out
  // of the tests below because the stroke ends at x 0.5.
  const Line line = Stroke({-2.f, -0.6f}, {0.5f, 1.4f});
  const auto in_zone = [](engine::Vec2 world) {
    return world.x > -1.2f && world.y > 0.6f;
  };
  // The drawer tests a small circle (a third of the line width) around each point.
  const auto near_zone = [](engine::Vec2 world) {
    return world.x > -1.26f && world.y > 0.54f;
  };
  // The inverse of Px, needed because the stroke is already in canvas pixels.
  const auto world_of = [](engine::Vec2 px) {
    return engine::Vec2{(px.x - 540.f) / 192.f, (960.f - px.y) / 192.f};
  };

  // Pressed and moved point by point instead of through DrawLine, so the state can be checked
  // between points.
  player.Press(line.front());
  std::size_t i = 1;
  for (; i < line.size() && !near_zone(world_of(line[i])); ++i) {
    player.MoveTo(line[i]);
    ASSERT_EQ(player.game().state(), GameState::WAITDRAW);
  }
  // Makes sure that points are left over after the crossing; otherwise the later check that the
  // line stops growing would prove nothing.
  ASSERT_LT(i + 2, line.size());
  // This one move ends the line and starts play, before the pointer is lifted.
  player.MoveTo(line[i]);
  EXPECT_EQ(player.game().state(), GameState::PLAY);
  LineScript* drawn = player.game().screens.drawController->lineDrawed.get();
  ASSERT_NE(drawn, nullptr);
  // The number of points at the moment play starts, compared again after the rest of the stroke
  // and the release.
  const std::size_t kept = drawn->points.size();
  EXPECT_GE(kept, 2u);
  for (const engine::Vec2& p : drawn->points) EXPECT_FALSE(in_zone(p)) << p.x << ", " << p.y;

  // The rest of the stroke and the lift change nothing.
  for (++i; i < line.size(); ++i) player.MoveTo(line[i]);
  player.Release();
  EXPECT_EQ(drawn->points.size(), kept);
  EXPECT_EQ(player.game().state(), GameState::PLAY);
  EXPECT_EQ(player.game().screens.drawController->lineDrawed.get(), drawn);
}

TEST_F(LevelScenario, SkipPanelAppearsWithTheThirdRestart) {
  LevelPlayer& player = Player();
  ASSERT_TRUE(player.Boot(1, false));
  for (int restart = 1; restart <= 3; ++restart) {
    player.DrawLine(OutOfTheWay());  // no bridge: the car falls into the gap
    ASSERT_EQ(LevelOutcomeName(player.RunToOutcome(10.0).outcome), "Lose") << restart;
    // Waits for the lost level to be rebuilt, because the panel is checked after the restart and
    // the next line needs a level that accepts one. Restarts 1 and 2 must leave the panel hidden.
    ASSERT_TRUE(player.RunUntil([&] { return player.game().state() == GameState::WAITDRAW; }, 2.0));
    EXPECT_EQ(player.game().screens.PanelSkipLevel->activeSelf(), restart >= 3) << restart;
  }
}

TEST_F(LevelScenario, WinningTheLastLevelContinuesAtLevelOne) {
  LevelPlayer& player = Player();
  const int last = LastShippedLevel();
  ASSERT_TRUE(player.Boot(last, false));
  player.DrawLine(ReferenceLine(last, false));
  ASSERT_EQ(LevelOutcomeName(player.RunToOutcome(20.0).outcome), "Win");
  // The plain reward on the win panel leads on.
  engine::Button* decline = player.game().screens.endgameController->declineButton.get();
  // The button may be enabled before its handler is attached, and invoking it then would do
  // nothing, so both are awaited.
  ASSERT_TRUE(player.RunUntil(
      [&] { return decline->IsInteractable() && decline->onClick.listenerCount() > 0; }, 3.0));
  decline->onClick.Invoke();
  ASSERT_TRUE(player.RunUntil([&] { return player.game().state() == GameState::WAITDRAW; }, 6.0));
  // The game asks for the number after the last level, finds no file and falls back to level 1.
  // Stored number, label and loaded object are checked separately, since each could be left behind
  // on its own.
  EXPECT_TRUE(log_.Contains("No level asset at Assets/Prefabs/Level/Level " +
                            std::to_string(last + 1) + ".prefab"));
  EXPECT_EQ(player.store().GetInt("level"), 1);
  EXPECT_EQ(player.game().screens.levelText->text(), "Level 1");
  ASSERT_NE(LevelController::instance, nullptr);
  EXPECT_EQ(LevelController::instance->gameObject().name(), "Level 1");
}

// ---- levels written for one scenario, in a copy of the assets folder ----------------------

class CustomLevelScenario : public LevelScenario {
 protected:
  // Works on a full copy because these tests overwrite level files, while the levels still need
  // the prefabs and other assets around them.
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = fs::path(::testing::TempDir()) /
            ("inkway_levels_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::copy(kAssets, root_, fs::copy_options::recursive);
  }
  void TearDown() override {
    // The player goes first, so that no game is running over the folder when it is deleted. Left
    // alone, it would live until the fixture's destructor, after TearDown.
    player_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Overwrites the copied file if the level exists. It must be called before the player boots that
  // level.
  void WriteLevel(int number, const std::string& text) {
    std::ofstream(root_ / "levels" / ("level_" + std::to_string(number) + ".json")) << text;
  }
  // A flat road (top at y = -1) with the player's cars at `cars` and `extra` objects.
  void WriteRoadLevel(int number, const std::vector<float>& cars, const nlohmann::json& extra) {
    // In these nested braces a list made up of name and value pairs becomes an object and other
    // lists become arrays. That is why a single component needs one more pair of braces around it.
    nlohmann::json level = {{"name", "Level " + std::to_string(number)}};
    nlohmann::json entries = nlohmann::json::array();
    // The road is 1 high and centred on -1.5, so its top is at -1, and it runs from x -3 to 3. The
    // goal's trigger is 1.3 high and shifted up by 0.65, so it stands on the road from -1 to 0.3.
    nlohmann::json children = {{{"name", "Road"},
                                {"tag", "Ground"},
                                {"transform", {{"position", {0, -1.5}}}},
                                {"components", {{{"type", "BoxCollider2D"}, {"size", {6, 1}}}}}},
                               {{"name", "Goal"},
                                {"transform", {{"position", {2.6, -1}}}},
                                {"components",
                                 {{{"type", "BoxCollider2D"},
                                   {"isTrigger", true},
                                   {"size", {0.3, 1.3}},
                                   {"offset", {0, 0.65}}}}}}};
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const std::string name = "Spawn " + std::to_string(i);
      // The spawn point lies 0.42 above the road's top.
      children.push_back({{"name", name},
                          {"transform", {{"position", {cars[i], -0.58}}}},
                          {"components", {{{"type", "SpawnPoint"}}}}});
      // All cars share the one goal, but each has its own entry, so two cars make two entries.
      entries.push_back({{"goal", "Goal"}, {"spawn", name}});
    }
    // `extra` has to be an array even for one object; given a bare object, the loop would add its
    // field values as children.
    for (auto& object : extra) children.push_back(object);
    level["components"] = {{{"type", "LevelController"}, {"spawnControllers", entries}}};
    level["children"] = children;
    WriteLevel(number, level.dump(2));
  }

  fs::path root_;
};

TEST_F(CustomLevelScenario, CarLandingOnItsRoofExplodes) {
  // A high ledge with nothing drawn under it: the car drives off and comes down upside down.
  std::ifstream fixture(fs::path(INKWAY_SOURCE_DIR) / "tests/game/fixtures/high_ledge_level.json");
  // The fixture file is taken as it is, read character by character through stream iterators so
  // that its white space is kept.
  WriteLevel(8, std::string(std::istreambuf_iterator<char>(fixture), {}));
  LevelPlayer& player = Player(root_);
  ASSERT_TRUE(player.Boot(8, false));
  player.DrawLine(OutOfTheWay());
  const std::vector<CarController*> cars = SpawnedCars();
  ASSERT_EQ(cars.size(), 1u);
  CarController& car = *cars[0];
  ASSERT_TRUE(player.RunUntil([&] { return Exploded(car); }, 5.0));
  EXPECT_TRUE(log_.Contains("Body car touched ground"));
  // remainder brings the angle into -180 to 180 and fabs drops the side: 200 degrees becomes -160,
  // then 160, and 350 becomes 10. More than 110 therefore means past lying on its side, whichever
  // way the car turned.
  const float tilt = std::fabs(std::remainder(car.transform().eulerZ(), 360.f));
  EXPECT_GT(tilt, 110.f) << "the car came down at " << tilt << " degrees";
  // The explosion comes first and the loss two seconds later, so 3 s are enough.
  EXPECT_EQ(LevelOutcomeName(player.RunToOutcome(3.0).outcome), "Lose");
}

TEST_F(CustomLevelScenario, CarHittingAStickFigureLosesTwoSecondsLater) {
  nlohmann::json figure = ReadJson(kAssets / "prefabs/world/stick_figure.json");
  // On the road's top at y = -1, between the car at x -2.1 and the goal at 2.6, so the car has to
  // run into it.
  figure["transform"] = {{"position", {0.2, -1}}};
  WriteRoadLevel(2, {-2.1f}, nlohmann::json::array({figure}));
  LevelPlayer& player = Player(root_);
  ASSERT_TRUE(player.Boot(2, false));
  player.DrawLine(OutOfTheWay());
  const double hit = WhenLogged(player, "StopCar", 5.0);
  ASSERT_GE(hit, 0.0) << "the car never hit the figure";
  // The hit alone doesn't change the state; the delay to LOSE is measured from here.
  EXPECT_EQ(player.game().state(), GameState::PLAY);
  const LevelPlayResult result = player.RunToOutcome(5.0);
  EXPECT_EQ(LevelOutcomeName(result.outcome), "Lose");
  // The hit and the loss are each noticed with the grain of a frame, so 2.5 frames at 60 Hz, about
  // 0.04 s, are allowed.
  EXPECT_NEAR(player.now() - hit, 2.0, 2.5 / 60.0);
}

TEST_F(CustomLevelScenario, TwoCarsDestroyedInOneStepStartOneLoseSequence) {
  // Each car stands over spikes that reach into its body sensor but clear its wheels.
  nlohmann::json spikes = nlohmann::json::array();
  // Each box is centred on -0.85 and 0.3 high, so it rises from the road at -1 to -0.7. It lies at
  // the same x as one of the cars and reaches 0.15 to each side, which keeps it between the
  // wheels.
  for (float x : {-1.8f, 0.8f}) {
    spikes.push_back({{"name", "Spikes " + std::to_string(spikes.size())},
                      {"tag", "KILLZONE"},
                      {"transform", {{"position", {x, -0.85}}}},
                      {"components", {{{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}}});
  }
  WriteRoadLevel(2, {-1.8f, 0.8f}, spikes);
  LevelPlayer& player = Player(root_);
  ASSERT_TRUE(player.Boot(2, false));
  player.RunFrames(1);  // the level places its cars when it starts
  const std::vector<CarController*> cars = SpawnedCars();
  ASSERT_EQ(cars.size(), 2u);
  player.DrawLine(OutOfTheWay());
  // Stops as soon as either car has exploded and then asks for both. Waiting for both here would
  // hide a gap between the two.
  ASSERT_TRUE(player.RunUntil([&] { return Exploded(*cars[0]) || Exploded(*cars[1]); }, 1.0));
  EXPECT_TRUE(Exploded(*cars[0]) && Exploded(*cars[1])) << "the cars went in different steps";
  EXPECT_EQ(log_.Count("LogLevelFailed"), 1);

  const double lost = player.now();
  EXPECT_EQ(LevelOutcomeName(player.RunToOutcome(3.0).outcome), "Lose");
  EXPECT_NEAR(player.now() - lost, 2.0, 2.5 / 60.0);
  // Another second, in which a second lose sequence would have logged its own state change.
  player.RunFrames(60);
  EXPECT_EQ(log_.Count("Change game state: LOSE"), 1);
}

// A damaged level is refused as a whole, named in the log, and the game carries on at level 1.
TEST_F(CustomLevelScenario, DamagedLevelFileFallsBackToLevelOne) {
  // Each text fails at a later stage than the one before: the first lacks its closing brackets and
  // doesn't parse, the second parses but has an unknown component type, and the third has known
  // types but a goal that matches no object.
  const std::map<std::string, std::string> damages = {
      {"bad JSON", R"({"name": "Level 2", "components": [{"type": "LevelController"})"},
      {"unknown component",
       R"({"name": "Level 2", "components": [{"type": "LevelController"},
           {"type": "NoSuchComponent"}]})"},
      {"dangling reference",
       R"({"name": "Level 2", "components": [{"type": "LevelController",
           "spawnControllers": [{"goal": "Nowhere", "spawn": "Spawn"}]}],
           "children": [{"name": "Spawn", "components": [{"type": "SpawnPoint"}]}]})"},
  };
  for (const auto& [what, text] : damages) {
    SCOPED_TRACE(what);
    WriteLevel(2, text);
    // Without this the error logged for the previous damage would satisfy the check below.
    log_.Clear();
    LevelPlayer& player = Player(root_);
    ASSERT_TRUE(player.Boot(2, false));
    bool named = false;
    for (const auto& line : log_.Lines()) {
      // Asks for one line that is both an error and names the file, so an error about something
      // else doesn't pass.
      named = named || (line.level == engine::LogLevel::Error &&
                        line.text.find("level_2.json") != std::string::npos);
    }
    EXPECT_TRUE(named);
    // Booting still succeeds, and the stored number is moved to 1 as well, so the game doesn't
    // return to the damaged level at the next start.
    EXPECT_EQ(player.store().GetInt("level"), 1);
    EXPECT_EQ(player.game().screens.levelText->text(), "Level 1");
    EXPECT_EQ(player.game().state(), GameState::WAITDRAW);
  }
}

}  // namespace
}  // namespace inkway
