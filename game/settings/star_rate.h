#pragma once

#include "engine/prefab/engine_components.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/selectable.h"

namespace inkway {

// One star of the rate-us panel. It takes the press itself (a star reacts on the way down,
// not on release) and draws through the Image on its own object.
class StarRate : public engine::Selectable {
 public:
  int rate = 1;  // this star's number, 1 for the first
  engine::SpriteName whiteStar;
  engine::SpriteName yellowStar;

  // Lit (yellowStar) or unlit (whiteStar); transparent corners of the picture take no press.
  void ShowStar(bool isShow);
  // True after the last ShowStar(true).
  bool isLit() const { return lit_; }

  void OnPointerDown(const engine::UiPointer& pointer) override;

  static void Reflect(engine::TypeBuilder<StarRate>& t) {
    t.Field("rate", &StarRate::rate)
        .Field("whiteStar", &StarRate::whiteStar)
        .Field("yellowStar", &StarRate::yellowStar);
  }

 private:
  bool lit_ = false;
};

}  // namespace inkway
