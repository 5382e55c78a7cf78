/*
 * Plays the goal's confetti effects one after another from a routine. isFired stays true from the
 * first call until the routine ends, so a call made in between does nothing.
 */
#include "game/world/goal_controller.h"

#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "game/flow/world_flow.h"

namespace inkway {

void GoalController::FireConfetti() {
  if (isFired) return;
  isFired = true;
  StartRoutine(ConfettiRun());
}

engine::Routine GoalController::ConfettiRun() {
  const WorldFlow* game = WorldFlow::Current();
  const float total = game != nullptr ? game->ConfettiTotalFireTime() : 0.f;
  const std::size_t count = confetties.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::ParticleSystem* confetti = confetties[i].get()) confetti->Play();
    // The total is split evenly: 2 seconds over 4 effects gives 0.5 each. An empty list skips the
    // loop, so the division never sees zero.
    co_await engine::WaitForSecondsRealtime(total / static_cast<float>(count));
  }
  isFired = false;
}

void GoalController::Reflect(engine::TypeBuilder<GoalController>& t) {
  t.Field("flagSpine", &GoalController::flagSpine)
      .Field("confetties", &GoalController::confetties)
      .Method("FireConfetti", &GoalController::FireConfetti);
}

}  // namespace inkway
