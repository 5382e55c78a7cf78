/*
 * Takes a stick figure from its idle animation to its death. Contact callbacks count only while
 * Alive holds, and a deadly one ends in OnCarHit, which reports to the level controller, plays the
 * death animation and sound, and takes the body out of the simulation. hitDirection must be set
 * before OnCarHit, because it picks the animation.
 */
#include "game/world/stickman.h"

#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "game/flow/level_controller.h"
#include "game/flow/world_flow.h"
#include "game/world/world_sounds.h"

namespace inkway {

namespace {

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

void Stickman::Start() {
  DefaultState();
}

void Stickman::DefaultState() {
  hitDirection = HitDirection::LEFT;
  if (WhiteSmoke) WhiteSmoke->SetActive(false);
  // Besides having nothing to play, an empty list would make size() - 1 below wrap around to a
  // huge upper bound.
  if (actionName.empty()) return;
  std::size_t pick = 0;
  if (isRandomAction) {
    // Both bounds are inclusive, so three names give a pick from 0 to 2. Without random choice the
    // first name plays.
    pick = std::uniform_int_distribution<std::size_t>(0, actionName.size() - 1)(rng_);
  }
  if (StickerManBody) StickerManBody->SetAnimation(0, actionName[pick], true);
}

bool Stickman::Alive() const {
  const WorldFlow* game = WorldFlow::Current();
  // With no current world flow the figure counts as not alive, so contacts are ignored.
  return !isDead && game != nullptr && game->state() == GameState::PLAY;
}

void Stickman::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!Alive() || collision.gameObject == nullptr) return;
  const engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag("KILLZONE")) {
    // The direction is left as it was, so after DefaultState this death uses the left animation.
    OnCarHit();
  } else if (other.CompareTag("Line") || other.CompareTag("NORMALCAR")) {
    const engine::Vec2 v = collision.relativeVelocity;
    engine::Log::Info("Check direction: " + Number(v.x) + " - " + Number(v.y));
    // Only the sign of the horizontal relative velocity matters: 3 or 0 gives LEFT, -3 gives
    // RIGHT.
    hitDirection = v.x >= 0.f ? HitDirection::LEFT : HitDirection::RIGHT;
    OnCarHit();
  }
}

void Stickman::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!Alive()) return;
  // Lines and cars kill only through solid collisions; as triggers they are ignored here.
  if (other.gameObject().CompareTag("KILLZONE")) OnCarHit();
}

void Stickman::OnCarHit() {
  // Set before anything else, so that a contact raised during the calls below is turned away by
  // Alive.
  isDead = true;
  if (LevelController* level = LevelController::instance) level->OnCarHitHuman();
  const std::string& death = hitDirection == HitDirection::RIGHT ? deadRightName : deadLeftName;
  if (!death.empty() && StickerManBody) StickerManBody->SetAnimation(0, death, false);
  PlayWorldSound(engine(), "PersonDead");
  // A static body stays in place. If it were still dynamic, it would fall through the ground once
  // its collider becomes a trigger on the next line.
  if (StickerManRiggid) StickerManRiggid->SetBodyType(engine::RigidbodyType2D::kStatic);
  if (StickerManCollider) StickerManCollider->SetIsTrigger(true);
}

void Stickman::Reflect(engine::TypeBuilder<Stickman>& t) {
  t.Field("hitDirection", &Stickman::hitDirection)
      .Field("isRandomAction", &Stickman::isRandomAction)
      .Field("actionName", &Stickman::actionName)
      .Field("deadLeftName", &Stickman::deadLeftName)
      .Field("deadRightName", &Stickman::deadRightName)
      .Field("StickerManBody", &Stickman::StickerManBody)
      .Field("StickerManCollider", &Stickman::StickerManCollider)
      .Field("StickerManRiggid", &Stickman::StickerManRiggid)
      .Field("WhiteSmoke", &Stickman::WhiteSmoke)
      .Method("OnCarHit", &Stickman::OnCarHit);
}

}  // namespace inkway
