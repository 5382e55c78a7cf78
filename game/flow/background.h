#pragma once

#include <string>

#include "engine/reflection/type_builder.h"

namespace inkway {

// One row of the level-range background table: levels levelMin..levelMax (inclusive) show
// these two pictures (sprite names of the art kit) as the lower and upper background layers.
struct Background {
  int levelMin = 0;
  int levelMax = 0;
  std::string backgroundL1;
  std::string backgroundL2;

  static void Reflect(engine::RecordBuilder<Background>& r) {
    r.Field("levelMin", &Background::levelMin)
        .Field("levelMax", &Background::levelMax)
        .Field("backgroundL1", &Background::backgroundL1)
        .Field("backgroundL2", &Background::backgroundL2);
  }
};

}  // namespace inkway
