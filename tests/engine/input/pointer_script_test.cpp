/*
 * Checks pointer scripts from JSON text to the state a component sees. The parser turns text into
 * events ordered by frame, and the loader does the same for a file on disk. ScriptedPointer then
 * feeds those events to Input as one of its sources, and a recorder component notes what Input
 * reports in each frame. Parse and load failures come back as an empty result plus an error line,
 * whereas positions off the canvas are corrected with a warning.
 */
#include "engine/input/pointer_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using Type = PointerEvent::Type;

// Four entries become five events because a click expands to a down and an up on the same frame.
// The entry for frame 5 comes first in the text but sorts behind both entries for frame 2, which
// keep their order: down, then move.
TEST(PointerScriptParse, ReadsEventsInFrameOrderKeepingFileOrderWithinAFrame) {
  std::string error;
  const auto script = ParsePointerScript(R"({"events": [
      {"at": 5, "type": "up", "x": 300, "y": 400},
      {"at": 2, "type": "down", "x": 100.5, "y": 200},
      {"at": 2, "type": "move", "x": 110, "y": 210},
      {"at": 7, "type": "click", "x": 540, "y": 960, "note": "extra keys are ignored"}
    ]})",
                                         "s.json", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->events.size(), 5u);
  const std::vector<std::pair<std::int64_t, Type>> expected = {
      {2, Type::Down}, {2, Type::Move}, {5, Type::Up}, {7, Type::Down}, {7, Type::Up}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script->events[i].frame, expected[i].first) << i;
    EXPECT_EQ(script->events[i].event.type, expected[i].second) << i;
  }
  EXPECT_FLOAT_EQ(script->events[0].event.position.x, 100.5f);
  EXPECT_FLOAT_EQ(script->events[1].event.position.y, 210.f);
  // Index 4 is the up half of the click, which carries the same position as its down half.
  EXPECT_FLOAT_EQ(script->events[4].event.position.x, 540.f);
  EXPECT_EQ(script->LastFrame(), 7);
}

// A position off the canvas does not reject the script. Here x goes from -20 to 0 and y from 5000
// to 1920, with one warning for each coordinate.
TEST(PointerScriptParse, ClampsPositionsOntoTheCanvasWithAWarning) {
  LogCapture log;
  std::string error;
  const auto script = ParsePointerScript(
      R"({"events": [{"at": 0, "type": "down", "x": -20, "y": 5000}]})", "s.json", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_FLOAT_EQ(script->events[0].event.position.x, 0.f);
  EXPECT_FLOAT_EQ(script->events[0].event.position.y, 1920.f);
  EXPECT_TRUE(log.Contains("s.json: $.events[0].x: -20 is outside the canvas"));
  EXPECT_TRUE(log.Contains("s.json: $.events[0].y: 5000 is outside the canvas"));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
}

TEST(PointerScriptParse, EmptyEventListIsValid) {
  std::string error;
  const auto script = ParsePointerScript(R"({"events": []})", "s.json", &error);
  ASSERT_TRUE(script);
  // -1 lies just below 0, the lowest frame a script may name, so an empty script has no frame to
  // wait for.
  EXPECT_EQ(script->LastFrame(), -1);
}

struct BadScript {
  std::string text;
  const char* expected;  // the error line starts with "bad.json: " and contains this
};

TEST(PointerScriptParse, RejectsBadScriptsNamingFileAndPath) {
  // The cases follow the structure inwards: the text, the root object, the event list, then the
  // fields of an event. The path carries the index of the offending entry, so the frame of -2 in
  // the second event is reported at events[1]. The frame 18446744073709551615 is the largest
  // unsigned 64-bit value, which does not fit the signed 64-bit frame type.
  const BadScript cases[] = {
      {R"({"events": [)", "$: not valid JSON"},
      {"", "$: not valid JSON"},
      {R"([1, 2])", "$: expected an object with an \"events\" array, got an array"},
      {R"({"evnts": []})", "$: missing \"events\""},
      {R"({"events": {}})", "$.events: expected an array, got an object"},
      {R"({"events": [3]})", "$.events[0]: expected an event object, got an integer"},
      {R"({"events": [{"type": "down", "x": 1, "y": 1}]})", "$.events[0]: missing \"at\""},
      {R"({"events": [{"at": "3", "type": "down", "x": 1, "y": 1}]})",
       "$.events[0].at: expected an integer frame index, got a string"},
      {R"({"events": [{"at": 1.5, "type": "down", "x": 1, "y": 1}]})",
       "$.events[0].at: expected an integer frame index, got a number"},
      {R"({"events": [{"at": 0, "type": "up", "x": 1, "y": 1},
                      {"at": -2, "type": "down", "x": 1, "y": 1}]})",
       "$.events[1].at: negative frame -2"},
      {R"({"events": [{"at": 18446744073709551615, "type": "down", "x": 1, "y": 1}]})",
       "$.events[0].at: frame 18446744073709551615 is too large"},
      {R"({"events": [{"at": 0, "x": 1, "y": 1}]})", "$.events[0]: missing \"type\""},
      {R"({"events": [{"at": 0, "type": 1, "x": 1, "y": 1}]})",
       "$.events[0].type: expected a string, got an integer"},
      {R"({"events": [{"at": 0, "type": "tap", "x": 1, "y": 1}]})",
       "$.events[0].type: unknown type \"tap\""},
      {R"({"events": [{"at": 0, "type": "down", "y": 1}]})", "$.events[0]: missing \"x\""},
      {R"({"events": [{"at": 0, "type": "down", "x": 1}]})", "$.events[0]: missing \"y\""},
      {R"({"events": [{"at": 0, "type": "down", "x": null, "y": 1}]})",
       "$.events[0].x: expected a number of canvas pixels, got null"},
      {R"({"events": [{"at": 0, "type": "down", "x": 1, "y": "top"}]})",
       "$.events[0].y: expected a number of canvas pixels, got a string"},
      // Beyond double range: the parser reports it as out of range, not as syntax.
      {R"({"events": [{"at": 0, "type": "down", "x": 1e400, "y": 1}]})",
       "$: not valid JSON (number out of range"},
      {std::string(200000, '['), "$: not valid JSON (nested deeper than"},
  };
  for (const BadScript& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later check.
    std::string error;
    EXPECT_FALSE(ParsePointerScript(c.text, "bad.json", &error)) << c.text;
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    // A substring match is enough because some expected texts stop before details such as the
    // depth limit.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST(PointerScriptLoad, ReadsAFileAndNamesAMissingOne) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("inkway_pointer_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "taps.json";
  std::ofstream(file) << R"({"events": [{"at": 1, "type": "click", "x": 10, "y": 20}]})";

  std::string error;
  const auto script = LoadPointerScript(file, &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events.size(), 2u);

  const auto missing = dir / "missing.json";
  EXPECT_FALSE(LoadPointerScript(missing, &error));
  EXPECT_NE(error.find(missing.string() + ": cannot read pointer script"), std::string::npos)
      << error;
  // A directory is refused as a read failure that names its path, just as a missing file is.
  EXPECT_FALSE(LoadPointerScript(dir, &error));
  EXPECT_NE(error.find(dir.string() + ": cannot read"), std::string::npos) << error;
  // Neither waits for a writer nor reads without end.
  const auto fifo = dir / "fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LoadPointerScript(fifo, &error));
  EXPECT_NE(error.find("not a regular file (a FIFO)"), std::string::npos) << error;
  EXPECT_FALSE(LoadPointerScript("/dev/zero", &error));
  EXPECT_NE(error.find("not a regular file (a device)"), std::string::npos) << error;

  // The same path now holds an event with only "at". Its type, x and y are all absent, and the
  // error names the type, the first one checked. The message starts from the file's path, which
  // the loader passes on in place of the fixed name used in the parse tests.
  std::ofstream(file, std::ios::trunc) << R"({"events": [{"at": 1}]})";
  EXPECT_FALSE(LoadPointerScript(file, &error));
  EXPECT_NE(error.find(file.string() + ": $.events[0]: missing \"type\""), std::string::npos)
      << error;
  std::filesystem::remove_all(dir);
}

// Notes what Input reports in every frame's update.
struct PointerFrame {
  // The engine's frame count at the time of the update, which the tests compare with the "at"
  // values in a script.
  std::int64_t frame;
  bool down, up, held;
  Vec2 position;
};
// Appends one entry per update to a vector owned by the test, so that vector must outlive the
// frames being run. Reading Input from Update shows what game code would see, after the events of
// the frame have been applied.
class PointerRecorder : public Component {
 public:
  explicit PointerRecorder(std::vector<PointerFrame>* out) : out_(out) {}
  void Update() override {
    const Input& input = *engine().service<Input>();
    out_->push_back({engine().time().frame_count(), input.pointerDown(), input.pointerUp(),
                     input.pointerHeld(), input.pointerPosition()});
  }

 private:
  std::vector<PointerFrame>* out_;
};

class ScriptedPointerTest : public testing::EngineTest {
 protected:
  // Input pumps its sources at its own input phase, so no service order has to be kept.
  void Play(const char* json) {
    // ASSERT_TRUE needs a function that returns void, so the results are left in frames_ and
    // source_ instead of being returned.
    std::string error;
    auto script = ParsePointerScript(json, "test.json", &error);
    ASSERT_TRUE(script) << error;
    Input& input = engine_.AddService<Input>(std::make_unique<Input>());
    // Input takes ownership of the source. The cast recovers the concrete type from the returned
    // reference so that a test can ask whether the script has finished.
    source_ = static_cast<ScriptedPointer*>(
        &input.AddSource(std::make_unique<ScriptedPointer>(std::move(*script))));
    // Objects created before the first frame start in frame 0.
    engine_.CreateObject("recorder")->AddComponent<PointerRecorder>(&frames_);
  }

  std::vector<PointerFrame> frames_;
  // Not owned, and null until Play has added the source to Input.
  ScriptedPointer* source_ = nullptr;
};

// Follows one drag through seven frames: nothing in 0 and 1, down in 2, two moves in 3, nothing in
// 4, up in 5 and nothing in 6.
TEST_F(ScriptedPointerTest, EventsLandOnTheirFramesAndThePointerKeepsItsPosition) {
  Play(R"({"events": [
      {"at": 2, "type": "down", "x": 100, "y": 200},
      {"at": 3, "type": "move", "x": 150, "y": 250},
      {"at": 3, "type": "move", "x": 160, "y": 260},
      {"at": 5, "type": "up", "x": 170, "y": 270}
    ]})");
  RunFrames(7);
  ASSERT_EQ(frames_.size(), 7u);
  // Entry i belongs to frame i, which lets the checks below use a script's frame number as an
  // index.
  for (std::int64_t i = 0; i < 7; ++i) EXPECT_EQ(frames_[static_cast<std::size_t>(i)].frame, i);

  EXPECT_FALSE(frames_[1].held);
  EXPECT_TRUE(frames_[2].down);
  // Held is already true in the frame of the press, unlike in a click, where the release comes
  // within the same frame.
  EXPECT_TRUE(frames_[2].held);
  EXPECT_FLOAT_EQ(frames_[2].position.x, 100.f);
  // Two moves in one frame: the later one wins.
  EXPECT_FLOAT_EQ(frames_[3].position.x, 160.f);
  EXPECT_FALSE(frames_[3].down);
  // No event in frame 4: the pointer stays where it was, still held.
  EXPECT_TRUE(frames_[4].held);
  EXPECT_FLOAT_EQ(frames_[4].position.y, 260.f);
  EXPECT_TRUE(frames_[5].up);
  EXPECT_FALSE(frames_[5].held);
  // The release carries a position too, and the pointer stays there in frame 6.
  EXPECT_FLOAT_EQ(frames_[5].position.x, 170.f);
  EXPECT_FALSE(frames_[6].up);
  EXPECT_FLOAT_EQ(frames_[6].position.x, 170.f);
  // The last event was due in frame 5, so nothing is left to deliver.
  EXPECT_TRUE(source_->finished());
}

// Down and up both show in frame 1 while held stays false, so code that watches only held would
// miss a click.
TEST_F(ScriptedPointerTest, ClickIsDownAndUpInTheSameFrame) {
  Play(R"({"events": [{"at": 1, "type": "click", "x": 540, "y": 960}]})");
  RunFrames(3);
  ASSERT_EQ(frames_.size(), 3u);
  EXPECT_FALSE(frames_[0].down || frames_[0].up);
  EXPECT_TRUE(frames_[1].down);
  EXPECT_TRUE(frames_[1].up);
  EXPECT_FALSE(frames_[1].held);
  EXPECT_FLOAT_EQ(frames_[1].position.x, 540.f);
  EXPECT_FALSE(frames_[2].down || frames_[2].up || frames_[2].held);
}

TEST_F(ScriptedPointerTest, EventsOfFramesAlreadyPastAreAppliedAtOnce) {
  Play(R"({"events": [{"at": 0, "type": "down", "x": 1, "y": 2},
                      {"at": 1, "type": "move", "x": 3, "y": 4}]})");
  // Frames 0 to 2 have run and the pointer is still down, so the release below has a press to end.
  RunFrames(3);
  // A script attached mid-run catches up on the frames it missed.
  std::string error;
  auto late = ParsePointerScript(R"({"events": [{"at": 1, "type": "up", "x": 9, "y": 9}]})",
                                 "late.json", &error);
  ASSERT_TRUE(late) << error;
  // The new source joins the first one on the same Input. Its event was due in frame 1 and the
  // next frame is 3, so it is delivered there instead of being dropped.
  engine_.service<Input>()->AddSource(std::make_unique<ScriptedPointer>(std::move(*late)));
  RunFrames(1);
  EXPECT_TRUE(frames_.back().up);
  EXPECT_FLOAT_EQ(frames_.back().position.x, 9.f);
}

}  // namespace
}  // namespace engine
