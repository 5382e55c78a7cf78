/*
 * Keeps an explosive body static, frees it on DropBarrel, and runs DetonateBarrel on a qualifying
 * collision or a bound call. The blast swaps the barrel's picture for an explosion animation,
 * plays the sound and stops the body, then destroys the cars whose colliders overlap a circle
 * around the barrel.
 */
#include "game/world/traps/tnt_barrel_bomb.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_services.h"
#include "game/world/car_controller.h"
#include "game/world/world_sounds.h"

namespace inkway {

void TNTBarrelBomb::Start() {
  if (explosiveVFX) explosiveVFX->gameObject().SetActive(false);
  if (!explosiveSFX.empty()) StopWorldSound(engine(), explosiveSFX);
  selfRig = gameObject().GetComponent<engine::Rigidbody2D>();
  if (selfRig) selfRig->SetBodyType(engine::RigidbodyType2D::kStatic);
}

void TNTBarrelBomb::DropBarrel() {
  // Without isDetonateOnDrop a bound drop does nothing, and the barrel stays static.
  if (!isDetonateOnDrop) return;
  if (selfRig) selfRig->SetBodyType(engine::RigidbodyType2D::kDynamic);
}

void TNTBarrelBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (other == nullptr) return;
  // The ground counts only for a barrel set to detonate on a drop, while a car sets it off in
  // either mode.
  if ((other->CompareTag("Ground") && isDetonateOnDrop) || other->CompareTag("NORMALCAR")) {
    DetonateBarrel();
  }
}

void TNTBarrelBomb::DetonateBarrel() {
  if (auto* image = gameObject().GetComponent<engine::SpriteRenderer>()) image->SetEnabled(false);
  if (explosiveVFX) {
    // Start switched this object off, so it has to be active again before its animation is set.
    explosiveVFX->gameObject().SetActive(true);
    explosiveVFX->SetAnimation(0, "exp", false);
  }
  if (!explosiveSFX.empty()) PlayWorldSound(engine(), explosiveSFX);
  // A dropped barrel is dynamic at this point; making it static keeps the effect where the blast
  // happened.
  if (selfRig) selfRig->SetBodyType(engine::RigidbodyType2D::kStatic);

  engine::PhysicsWorld& physics = Services(engine()).physics;
  const engine::Vec2 centre = transform().position().xy();
  // Cars are collected first: destroying one changes its colliders while we look.
  std::vector<engine::Ref<CarController>> cars;
  // Overlap is judged by collider, not by the car's centre: with radius 2, a car centred 2.5 units
  // away is still found if its collider reaches to 1.9.
  for (engine::Collider2D* collider : physics.OverlapCircleAll(centre, radius)) {
    if (collider == nullptr || !collider->gameObject().CompareTag("NORMALCAR")) continue;
    engine::Log::Info("Explosive, got player in range");
    // The tagged collider may sit on a child of the car, so the search goes up through the
    // parents. A car with several tagged colliders is then listed several times.
    if (auto* car = collider->gameObject().GetComponentInParent<CarController>()) {
      cars.emplace_back(car);
    }
  }
  for (const auto& car : cars) {
    // Each reference is tested just before use, because an earlier pass of this loop may already
    // have destroyed the same car.
    if (car) car->DestroyCar();
  }
}

void TNTBarrelBomb::Reflect(engine::TypeBuilder<TNTBarrelBomb>& t) {
  t.Field("radius", &TNTBarrelBomb::radius)
      .Field("explosiveVFX", &TNTBarrelBomb::explosiveVFX)
      .Field("explosiveSFX", &TNTBarrelBomb::explosiveSFX)
      .Field("isDetonateOnDrop", &TNTBarrelBomb::isDetonateOnDrop)
      .Field("selfRig", &TNTBarrelBomb::selfRig)
      .Method("DropBarrel", &TNTBarrelBomb::DropBarrel)
      .Method("DetonateBarrel", &TNTBarrelBomb::DetonateBarrel);
}

}  // namespace inkway
