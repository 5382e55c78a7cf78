/*
 * Edits one line of UTF-8 text while focused. Text changes go through Assign, which filters,
 * limits, stores, refreshes the display and then notifies if asked. OnSelect saves the text that
 * Escape restores. OnKey returns true for Enter and Escape but leaves the focus set; OnDeselect
 * clears it and raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Byte length of the first `count` code points of s (all of s when shorter).
std::size_t PrefixBytes(const std::string& s, std::size_t count) {
  std::size_t i = 0;
  std::size_t points = 0;
  while (i < s.size()) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      // Stops on the first byte of the character past the limit, so none is split: for "aéb" and
      // count 2 the result is 3, as é takes two bytes.
      if (points == count) return i;
      ++points;
    }
    ++i;
  }
  return s.size();
}

}  // namespace

std::string InputField::Limited(std::string text) const {
  // Typed text never carries control characters (newlines, tabs): it is one line.
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (character_limit_ > 0)
    text.resize(PrefixBytes(text, static_cast<std::size_t>(character_limit_)));
  return text;
}

void InputField::Assign(std::string text, bool notify) {
  text = Limited(std::move(text));
  // Compared after limiting, so input that is filtered away raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  UpdateDisplay();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::set_text(std::string text) {
  Assign(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Assign(std::move(text), false);
}

void InputField::set_characterLimit(int limit) {
  character_limit_ = limit > 0 ? limit : 0;
  // Trims the current text to the new limit and notifies if that shortened it.
  Assign(text_, true);
}

void InputField::set_textComponent(Text* text) {
  text_component_ = text;
  UpdateDisplay();
}

void InputField::set_placeholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateDisplay();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateDisplay();
}

void InputField::UpdateDisplay() {
  if (Text* t = text_component_.get()) t->set_text(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::OnSelect() {
  focused_ = true;
  text_before_edit_ = text_;
}

void InputField::OnDeselect() {
  // Without this check a repeated deselect would raise onEndEdit again.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || utf8.empty()) return;
  set_text(text_ + std::string(utf8));
}

bool InputField::OnKey(UiKey key) {
  if (!focused_) return false;
  switch (key) {
    case UiKey::Backspace: {
      if (text_.empty()) return false;
      // Steps back to the character's first byte: "aé" is 3 bytes, end moves from 2 to 1 and "a"
      // remains.
      std::size_t end = text_.size() - 1;
      while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
      set_text(text_.substr(0, end));
      return false;
    }
    case UiKey::Enter:
      return true;
    case UiKey::Escape:
      set_text(text_before_edit_);
      return true;
  }
  return false;
}

}  // namespace engine
