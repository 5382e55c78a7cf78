#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace inkway {

// The flag a car must reach, with its confetti. The car's trigger contact with the goal sets
// the flag waving ("xoay") and fires the confetti.
class GoalController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> flagSpine;
  std::vector<engine::Ref<engine::ParticleSystem>> confetties;
  bool isFired = false;

  // Starts the confetti effects one after another over the game controller's
  // confettiTotalFireTime (real time); a run already going is left to finish.
  void FireConfetti();

  static void Reflect(engine::TypeBuilder<GoalController>& t);

 private:
  engine::Routine ConfettiRun();
};

}  // namespace inkway
