#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// The rate-us panel. Until it is built, opening it only logs and closes it at once, which
// starts the win panel as closing it does.
class RateUsPanel : public engine::Component {
 public:
  void ShowRatePanel();

  static void Reflect(engine::TypeBuilder<RateUsPanel>&) {}
};

}  // namespace inkway
