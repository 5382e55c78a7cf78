/*
 * Places a muzzle at the end of the barrel, then on FireCannon spawns a ball from a template at
 * that muzzle and pushes it along the cannon's up axis. The call comes from a bound action or from
 * the play event, to which Start subscribes only when auto fire is set. Disabling and destroying
 * both drop that subscription.
 */
#include "game/world/traps/canon_barrel.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/world_flow.h"
#include "game/world/template_spawner.h"
#include "game/world/traps/canon_ball.h"
#include "game/world/world_sounds.h"

namespace inkway {

// Returns false and leaves `width` untouched when there is no renderer or its sprite has no name.
bool CanonBarrel::ReadBarrelWidth(float& width) const {
  const engine::SpriteRenderer* art = gameObject().GetComponent<engine::SpriteRenderer>();
  if (art == nullptr) art = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  if (art == nullptr || art->sprite().name.empty()) return false;
  width = art->sprite().size.x;
  // Only a picture on a child object has its own scale multiplied in; the cannon's scale already
  // reaches a muzzle parented under it. The sign is dropped so that a mirrored picture still gives
  // a positive length: size 4 at scale -0.5 gives width 2, and the muzzle lands at y = 1.
  if (&art->gameObject() != &gameObject()) width *= std::fabs(art->transform().localScale().x);
  return true;
}

void CanonBarrel::Start() {
  if (directionHead) {
    float width = 0.f;
    if (ReadBarrelWidth(width)) {
      directionHead->transform().SetLocalPosition({0.f, width * 0.5f, 0.f});
    } else {
      engine::Log::Warning("Cannon '" + gameObject().name() +
                           "' has no barrel picture; its muzzle stays where it is");
    }
  }
  if (isAutoFireAfterDraw)
    WorldFlow::OnPlay.Subscribe(engine::Bind(this, &CanonBarrel::FireCannon));
}

void CanonBarrel::StopListening() {
  // The binding is built anew, so it has to name the same object and method as the one in Start to
  // match it.
  WorldFlow::OnPlay.Unsubscribe(engine::Bind(this, &CanonBarrel::FireCannon));
}

void CanonBarrel::OnDisable() {
  StopListening();
}

void CanonBarrel::OnDestroy() {
  StopListening();
}

void CanonBarrel::FireCannon() {
  PlayWorldSound(engine(), "Cannon");
  if (!directionHead) {
    engine::Log::Warning("Cannon '" + gameObject().name() + "' has no muzzle to fire from");
    return;
  }
  engine::GameObject* shot = SpawnTemplate(engine(), ballPrefab, directionHead.get());
  // SpawnTemplate has already logged the reason, so nothing more is reported here.
  if (shot == nullptr) return;
  auto* ball = shot->GetComponent<CanonBall>();
  if (ball == nullptr) {
    engine::Log::Warning("Cannon ball template " + ballPrefab.path + " has no CanonBall");
    return;
  }
  ball->Fire(transform().up(), firePower);
}

void CanonBarrel::Reflect(engine::TypeBuilder<CanonBarrel>& t) {
  t.Field("ballPrefab", &CanonBarrel::ballPrefab)
      .Field("directionHead", &CanonBarrel::directionHead)
      .Field("firePower", &CanonBarrel::firePower)
      .Field("isAutoFireAfterDraw", &CanonBarrel::isAutoFireAfterDraw)
      .Method("FireCannon", &CanonBarrel::FireCannon);
}

}  // namespace inkway
