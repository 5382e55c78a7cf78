/*
 * Checks that a pointer script can press a UI object named by its scene path. FindPressPoint turns
 * a path into a canvas point or gives a reason for refusing. The fixture hands it to a
 * ScriptedPointer as a callback, so the script goes through the same lookup that the tests also
 * call directly. Real Button listeners record the resulting clicks, and the last test covers the
 * parser's errors without any scene.
 */
#include "engine/ui/press_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/pointer_script.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

// A script pressing buttons by their scene paths, as the game's scripted sessions do.
class PressByObjectTest : public UiTest {
 protected:
  void SetUp() override {
    canvas_ = Canvas("Canvas");
    panel_ =
        ImageBox(canvas_, "Win Panel", {540, 960}, {900, 900})->gameObject().GetComponent<Image>();
    // The centre is measured from the panel's top-left corner, not from the canvas.
    Button* decline = AddButton(&panel_->gameObject(), "Decline Button", {450, 700});
    decline->onClick.AddListener([this] { clicks_.push_back("decline"); });
  }
  Button* AddButton(GameObject* parent, const char* name, Vec2 centre) {
    Image* image = ImageBox(parent, name, centre, {300, 120});
    return image->gameObject().AddComponent<Button>();
  }
  // Takes only the comma-separated event objects and wraps them in the script's outer JSON. A
  // parse failure returns from this helper alone; the calling test carries on with no source
  // added.
  void Play(const std::string& events) {
    std::string error;
    auto script = ParsePointerScript(R"({"events": [)" + events + "]}", "s.json", &error);
    ASSERT_TRUE(script) << error;
    input_->AddSource(std::make_unique<ScriptedPointer>(
        std::move(*script), [this](std::string_view path, std::string* why) {
          return FindPressPoint(engine_, path, why);
        }));
  }
  GameObject* canvas_ = nullptr;
  Image* panel_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(PressByObjectTest, PressesTheObjectAtItsCentreByPathFromARootOrBelowIt) {
  std::string why;
  const auto at = FindPressPoint(engine_, "Canvas/Win Panel/Decline Button", &why);
  ASSERT_TRUE(at.has_value()) << why;
  // The panel's corner (90, 510) plus the button's centre within it.
  EXPECT_FLOAT_EQ(at->x, 540.f);
  EXPECT_FLOAT_EQ(at->y, 1210.f);
  EXPECT_EQ(FindByPath(engine_, "Win Panel/Decline Button"),
            FindByPath(engine_, "Canvas/Win Panel/Decline Button"));

  Play(R"({"at": 1, "type": "press", "object": "Canvas/Win Panel/Decline Button"},
          {"at": 3, "type": "press", "object": "Win Panel/Decline Button"})");
  // Five frames go past both events. Each single press event has to yield a complete click, as the
  // script contains no release.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(clicks_, (std::vector<std::string>{"decline", "decline"}));
}

TEST_F(PressByObjectTest, MissingHiddenOrCoveredObjectsAreClearErrorsAndNoPress) {
  // This button also lies beneath the cover added next, yet the expected reason is that it is
  // hidden, so that check wins over being covered.
  AddButton(canvas_, "Hidden Button", {100, 100})->gameObject().SetActive(false);
  ImageBox(canvas_, "Cover", {540, 960}, {1080, 1920});  // drawn last: over everything
  Frame();
  struct Case {
    const char* path;
    const char* why;
  };
  const Case cases[] = {{"Canvas/Nope", "no object at this path"},
                        {"Canvas/Hidden Button", "the object is hidden"},
                        {"Canvas/Win Panel/Decline Button", "covered by Canvas/Cover"}};
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(FindPressPoint(engine_, c.path, &why).has_value()) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  // Capturing starts after the direct lookups, so the message found below comes from the script
  // run.
  LogCapture log;
  // The script is valid and its path exists, so the refusal happens when the event is due, not
  // while parsing. It is logged with the frame number and the lookup's own reason, and no click
  // follows.
  Play(R"({"at": 2, "type": "press", "object": "Canvas/Win Panel/Decline Button"})");
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(
      log.Contains("Script press at frame 2: \"Canvas/Win Panel/Decline Button\" cannot be "
                   "pressed: covered by Canvas/Cover"));
}

TEST(PressByObjectParse, APressNeedsTheObjectsPath) {
  std::string error;
  EXPECT_FALSE(ParsePointerScript(R"({"events": [{"at": 1, "type": "press"}]})", "s.json", &error));
  EXPECT_NE(error.find("s.json: $.events[0]: missing \"object\""), std::string::npos) << error;
  // A number in place of the path is a separate error from a missing key, and its location points
  // at the field instead of the event.
  EXPECT_FALSE(ParsePointerScript(R"({"events": [{"at": 1, "type": "press", "object": 3}]})",
                                  "s.json", &error));
  EXPECT_NE(error.find("$.events[0].object: expected a scene path"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
