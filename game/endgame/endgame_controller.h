#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// End-of-level screens. Until the win panel and its rewards are built, a win goes straight on
// to the next level so the loop keeps running.
class EndgameController : public engine::Component {
 public:
  void ShowWinPanel();

  static void Reflect(engine::TypeBuilder<EndgameController>&) {}
};

}  // namespace inkway
