/*
 * Turns a trigger contact between the roof sensor and an object tagged Ground into a DestroyCar
 * call on the linked car, if one is set.
 */
#include "game/world/car_roof_ground_check.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "game/world/car_controller.h"

namespace inkway {

void CarRoofGroundCheck::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  engine::Log::Info("Body car touched ground");
  if (CarController* car = carControl.get()) car->DestroyCar();
}

}  // namespace inkway
