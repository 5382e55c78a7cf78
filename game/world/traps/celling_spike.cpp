/*
 * Holds a body static until a drop and then makes it dynamic. The drop comes from checking the
 * game state on each physics step or from a bound action, and both go through DropSpikes, whose
 * isDropped flag ends the checking. Touching the ground can then destroy the whole object, if so
 * configured.
 */
#include "game/world/traps/celling_spike.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/flow/world_flow.h"

namespace inkway {

void CellingSpike::Start() {
  selfRig = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!selfRig) {
    engine::Log::Warning("Spikes '" + gameObject().name() + "' have no body; they cannot fall");
    return;
  }
  selfRig->SetBodyType(engine::RigidbodyType2D::kStatic);
}

void CellingSpike::FixedUpdate() {
  if (isDropOnTrigger || isDropped) return;
  const WorldFlow* game = WorldFlow::Current();
  // Without a current WorldFlow, or in a state other than PLAY, the spikes keep waiting and the
  // next step checks again.
  if (game != nullptr && game->state() == GameState::PLAY) DropSpikes();
}

void CellingSpike::DropSpikes() {
  // Set even when there is no body, so FixedUpdate stops asking in that case too.
  isDropped = true;
  if (selfRig) selfRig->SetBodyType(engine::RigidbodyType2D::kDynamic);
}

void CellingSpike::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("Ground")) return;
  if (!isDestroyOnTouchGround) return;
  engine::Log::Info("Got tag ground: True");
  engine().Destroy(&gameObject());
}

void CellingSpike::Reflect(engine::TypeBuilder<CellingSpike>& t) {
  t.Field("isDropOnTrigger", &CellingSpike::isDropOnTrigger)
      .Field("isDestroyOnTouchGround", &CellingSpike::isDestroyOnTouchGround)
      .Field("selfRig", &CellingSpike::selfRig)
      .Field("isDropped", &CellingSpike::isDropped)
      .Method("DropSpikes", &CellingSpike::DropSpikes);
}

}  // namespace inkway
