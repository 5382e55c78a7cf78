#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// The rate-us panel. Nothing opens it until the win panel is built; it only logs.
class RateUsPanel : public engine::Component {
 public:
  void ShowRatePanel();

  static void Reflect(engine::TypeBuilder<RateUsPanel>&) {}
};

}  // namespace inkway
