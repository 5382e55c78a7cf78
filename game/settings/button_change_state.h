#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// A button with an "on" and an "off" look. Until its pictures are built it only remembers
// which look it shows.
class ButtonChangeState : public engine::Component {
 public:
  bool isOn = false;

  void ChangeState(bool on) { isOn = on; }

  static void Reflect(engine::TypeBuilder<ButtonChangeState>&) {}
};

}  // namespace inkway
