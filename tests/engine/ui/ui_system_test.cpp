/*
 * Drives pointer and keyboard input through canvases, images, buttons and input fields, and checks
 * who receives it and what is left over for the world. A test builds its objects, runs one
 * Frame(), then queues events; queued input takes effect when the next Frame() processes it, which
 * is why Tap() spans two frames. Buttons made by MakeButton append their names to the shared
 * clicks_ list, so comparing the whole list shows both who was clicked, in order, and that nobody
 * else was.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::testing {
namespace {

class UiSystemTest : public UiTest {
 protected:
  // A button with an image, recording its clicks by name.
  Button* MakeButton(GameObject* canvas, const std::string& name, Vec2 center,
                     Vec2 size = {200.f, 100.f}) {
    Image* image = ImageBox(canvas, name, center, size);
    auto* button = image->gameObject().AddComponent<Button>();
    // The listener outlives this call, so it holds its own copy of the name; clicks_ is reached
    // through the fixture.
    button->onClick.AddListener([this, name] { clicks_.push_back(name); });
    return button;
  }
  std::vector<std::string> clicks_;
};

TEST_F(UiSystemTest, TheGraphicDrawnLastTakesThePress) {
  GameObject* canvas = Canvas();
  MakeButton(canvas, "under", {500, 500});
  MakeButton(canvas, "over", {550, 520});
  Frame();

  // "under" spans x 400 to 600 and y 450 to 550, "over" spans x 450 to 650 and y 470 to 570. The
  // first point lies in both; the second has x 420, left of where "over" begins.
  Tap({560, 530});  // inside both
  Tap({420, 470});  // only inside "under"
  EXPECT_EQ(clicks_, (std::vector<std::string>{"over", "under"}));
}

TEST_F(UiSystemTest, ARaycastImageBlocksTheButtonBelowAndAPassThroughOneDoesNot) {
  GameObject* canvas = Canvas();
  MakeButton(canvas, "button", {500, 500});
  Image* cover = ImageBox(canvas, "cover", {500, 500}, {400, 400});
  Frame();

  // The cover has no Button, so a press that stops at it leaves clicks_ empty instead of falling
  // through to the button behind.
  Tap({500, 500});
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(ui_->Raycast(engine_, {500, 500}), cover);

  cover->set_raycastTarget(false);
  Tap({500, 500});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"button"}));
}

TEST_F(UiSystemTest, HigherCanvasSortingOrderWinsWhateverTheHierarchyOrder) {
  GameObject* top = Canvas("Top", 5);
  GameObject* bottom = Canvas("Bottom", 0);  // later in the hierarchy, lower order
  MakeButton(top, "top", {500, 500});
  MakeButton(bottom, "bottom", {500, 500});
  Frame();

  Tap({500, 500});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"top"}));

  // -1 puts this canvas below the other one's 0, so the same point now reaches the other button.
  // The order is changed on a live canvas, without rebuilding anything.
  top->GetComponent<engine::Canvas>()->set_sortingOrder(-1);
  Tap({500, 500});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(UiSystemTest, ANonInteractableButtonBlocksButDoesNotClick) {
  GameObject* canvas = Canvas();
  MakeButton(canvas, "below", {500, 500});
  Button* button = MakeButton(canvas, "disabled", {500, 500});
  button->set_interactable(false);
  Frame();

  // Tap() is split by hand here because worldPointerDown() has to be read in the frame of the
  // press itself. The disabled button refuses the click but still keeps the press from the world
  // and from "below".
  Down({500, 500});
  Frame();
  EXPECT_FALSE(input_->worldPointerDown());
  Up({500, 500});
  Frame();
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabled);

  button->set_interactable(true);
  Tap({500, 500});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"disabled"}));
}

TEST_F(UiSystemTest, APressTakenByTheUiIsNotAWorldPress) {
  GameObject* canvas = Canvas();
  MakeButton(canvas, "button", {500, 500});
  Frame();

  // Who owns a pointer is settled at the press: moving off the button neither hands the drag to
  // the world nor lets the release count as a click.
  Down({500, 500});
  Frame();
  EXPECT_TRUE(input_->pointerDown());
  EXPECT_FALSE(input_->worldPointerDown());
  MoveTo({900, 1500});
  Frame();
  EXPECT_FALSE(input_->worldPointerHeld());  // the drag stays with the UI
  Up({900, 1500});
  Frame();
  EXPECT_FALSE(input_->worldPointerUp());
  EXPECT_TRUE(clicks_.empty());  // released away from the button

  Down({100, 1800});  // empty canvas: the world gets it
  Frame();
  EXPECT_TRUE(input_->worldPointerDown());
  EXPECT_EQ(ui_->pressedObject(), nullptr);
}

TEST_F(UiSystemTest, AClickWithinOneFrameClicksAndTheChildTextBubblesToTheButton) {
  GameObject* canvas = Canvas();
  Button* button = MakeButton(canvas, "button", {500, 500});
  // The label has no Button of its own, so a press that lands on it can click only by passing up
  // to the parent.
  CreateUiObject(engine_, "Label", &button->gameObject())->AddComponent<Text>();
  Frame();

  // Both events are queued before a single Frame(), unlike Tap(), so press and release are handled
  // in the same step.
  Down({500, 500});
  Up({500, 500});
  Frame();
  EXPECT_EQ(clicks_, (std::vector<std::string>{"button"}));
  EXPECT_FALSE(input_->worldPointerDown());
}

TEST_F(UiSystemTest, ButtonIsClickedOnlyWhileActiveAndShowsThePressedTint) {
  GameObject* canvas = Canvas();
  Button* button = MakeButton(canvas, "button", {500, 500});
  Frame();

  Down({500, 500});
  Frame();
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressed);
  button->gameObject().SetActive(false);  // hidden while held
  Up({500, 500});
  Frame();
  EXPECT_TRUE(clicks_.empty());

  button->gameObject().SetActive(true);
  // Read before another Frame() runs: the pressed tint must already be gone on reactivation,
  // though the button never saw its release.
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normal);
  Tap({500, 500});
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(UiSystemTest, ClickListenersCanBeRemovedOneByOneOrAllAtOnce) {
  GameObject* canvas = Canvas();
  Button* button = MakeButton(canvas, "first", {500, 500});
  // The key names this one listener, so removing it leaves the one added by MakeButton in place.
  const CallbackKey second = button->onClick.AddListener([this] { clicks_.push_back("second"); });
  Frame();

  button->onClick.RemoveListener(second);
  Tap({500, 500});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"first"}));

  button->onClick.RemoveAllListeners();
  Tap({500, 500});
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(UiSystemTest, AnAlphaThresholdLetsPressesThroughTransparentPixels) {
  GameObject* canvas = Canvas();
  MakeButton(canvas, "below", {500, 500});
  // A 2x1 picture: left pixel opaque, right pixel transparent.
  auto pixels = std::make_shared<SpritePixels>(SpritePixels{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}});
  Sprite sprite;
  sprite.texture = 7;
  sprite.texture_width = 2;
  sprite.texture_height = 1;
  Image* shape = ImageBox(canvas, "shape", {500, 500}, {200, 100});
  shape->set_sprite(sprite, pixels);
  // The two pixels stretch over x 400 to 600, so x 450 falls on the left pixel with alpha 255,
  // above the threshold, and x 550 on the right one with alpha 0, below it. The button behind has
  // the same rectangle, so it can be reached only through the shape.
  shape->set_alphaHitTestMinimumThreshold(0.5f);
  Frame();

  Tap({450, 500});  // opaque half
  EXPECT_TRUE(clicks_.empty());
  Tap({550, 500});  // transparent half
  EXPECT_EQ(clicks_, (std::vector<std::string>{"below"}));
}

TEST_F(UiSystemTest, InputFieldTakesTypedTextAndEndsTheEditOnEnter) {
  GameObject* canvas = Canvas();
  GameObject* field_object = Box(canvas, "Field", {500, 500}, {400, 100});
  field_object->AddComponent<Image>();
  auto* field = field_object->AddComponent<InputField>();
  auto* label = CreateUiObject(engine_, "Text", field_object)->AddComponent<Text>();
  auto* placeholder = CreateUiObject(engine_, "Placeholder", field_object)->AddComponent<Text>();
  field->set_textComponent(label);
  field->set_placeholder(placeholder);
  field->set_characterLimit(4);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
  Frame();

  ui_->QueueTextInput("12");  // nothing focused yet: dropped
  Frame();
  Tap({500, 500});
  EXPECT_TRUE(ui_->textInputActive());
  // Text and keys share one queue and are applied in order: "4é", then "4" after Backspace, then
  // "4567". Had the earlier "12" been kept, it would show up here.
  ui_->QueueTextInput("4\xC3\xA9");  // "4é"
  ui_->QueueKey(UiKey::Backspace);   // removes the whole two-byte character
  ui_->QueueTextInput("567");        // cut at 4 characters
  Frame();
  EXPECT_EQ(field->text(), "4567");
  EXPECT_EQ(label->text(), "4567");
  EXPECT_FALSE(placeholder->enabled());

  ui_->QueueKey(UiKey::Enter);
  Frame();
  EXPECT_FALSE(ui_->textInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"4567"}));

  // This edit goes from "4567" to "456" to "4568" before Escape restores "4567".
  Tap({500, 500});
  ui_->QueueKey(UiKey::Backspace);
  ui_->QueueTextInput("8");
  ui_->QueueKey(UiKey::Escape);  // back to the text from before this edit
  Frame();
  EXPECT_EQ(field->text(), "4567");

  Tap({500, 500});
  ui_->QueueKey(UiKey::Backspace);
  Frame();
  Tap({100, 1800});  // a press elsewhere ends the edit
  // One entry per finished edit: Enter, then Escape, which also reports its restored text, then
  // the press elsewhere, which keeps the shortened text.
  EXPECT_EQ(ended, (std::vector<std::string>{"4567", "4567", "456"}));
}

}  // namespace
}  // namespace engine::testing
