#pragma once

#include <string>

#include "engine/tween/tween_targets.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextVAlign { Top, Middle, Bottom };

// A label drawn with the UI font (DejaVu Sans, regular or bold). fontSize is in canvas pixels;
// the text is rasterised at the output's resolution and placed inside its rect by the
// alignment (it may overflow the rect; lines break only at '\n').
class Text : public Graphic, public Fadeable {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  int fontSize() const { return font_size_; }
  void set_fontSize(int size) { font_size_ = size > 0 ? size : 1; }
  bool bold() const { return bold_; }
  void set_bold(bool bold) { bold_ = bold; }
  TextHAlign horizontalAlignment() const { return h_align_; }
  TextVAlign verticalAlignment() const { return v_align_; }
  void set_alignment(TextHAlign h, TextVAlign v) {
    h_align_ = h;
    v_align_ = v;
  }

  float alpha() const override { return color().a; }
  void set_alpha(float alpha) override;

  // Size of the text in canvas pixels, measured without any renderer; {0,0} for empty text,
  // without a font, or without a UiSystem in the engine.
  Vec2 PreferredSize() const;

  void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const override;

 private:
  std::string text_;
  int font_size_ = 40;
  bool bold_ = false;
  TextHAlign h_align_ = TextHAlign::Center;
  TextVAlign v_align_ = TextVAlign::Middle;
};

}  // namespace engine
