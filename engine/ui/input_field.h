#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it; typed text (the app forwards its text input
// events to the UiSystem) is appended, Backspace removes the last character, Enter ends the
// edit, Escape restores the text from before the edit and ends it. onEndEdit runs whenever an
// edit ends (enter, escape, a press elsewhere, the field going away). The textComponent shows
// the text; the placeholder shows only while the text is empty.
class InputField : public Selectable {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void set_text(std::string text);  // raises onValueChanged when it changes
  void SetTextWithoutNotify(std::string text);
  // Maximum number of characters (code points); 0 = no limit.
  int characterLimit() const { return character_limit_; }
  void set_characterLimit(int limit);

  Text* textComponent() const { return text_component_.get(); }
  void set_textComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void set_placeholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }

  bool WantsKeyboardFocus() const override { return true; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  bool OnKey(UiKey key) override;

 protected:
  void OnEnable() override;

 private:
  std::string Limited(std::string text) const;
  void Assign(std::string text, bool notify);
  void UpdateDisplay();

  std::string text_;
  std::string text_before_edit_;
  int character_limit_ = 0;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
