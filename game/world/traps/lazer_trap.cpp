/*
 * Draws a beam between two emitters once at start and decides whether its collider is active.
 * LazerOn changes only the collider, so the beam's line looks the same before and after.
 */
#include "game/world/traps/lazer_trap.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"

namespace inkway {

void LazerTrap::Start() {
  if (lazerRenderer && lazerTop && lazerBottom) {
    // The emitters' positions are read in world space, so the renderer has to take its points as
    // world points too.
    lazerRenderer->SetUseWorldSpace(true);
    lazerRenderer->SetPositions(
        {lazerTop->transform().position().xy(), lazerBottom->transform().position().xy()});
  }
  if (lazerCollider) {
    lazerCollider->SetEnabled(true);
    if (isTriggerable) lazerCollider->SetEnabled(false);
  }
}

void LazerTrap::LazerOn() {
  // A laser that is not triggerable is left alone, since Start already enabled its collider.
  if (isTriggerable && lazerCollider) lazerCollider->SetEnabled(true);
}

void LazerTrap::Reflect(engine::TypeBuilder<LazerTrap>& t) {
  t.Field("isTriggerable", &LazerTrap::isTriggerable)
      .Field("lazerRenderer", &LazerTrap::lazerRenderer)
      .Field("lazerCollider", &LazerTrap::lazerCollider)
      .Field("lazerTop", &LazerTrap::lazerTop)
      .Field("lazerBottom", &LazerTrap::lazerBottom)
      .Method("LazerOn", &LazerTrap::LazerOn);
}

}  // namespace inkway
