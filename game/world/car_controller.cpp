/*
 * Drives one car through a level: held still until play begins, then run by its wheel motors until
 * it reaches its goal, brakes for a person or blows up. FixedUpdate polls the game state to start
 * and stop the motors, and OnTriggerEnter2D decides how the run ends. The flags isReachedGoal and
 * isStop keep later contacts from undoing an ending, and wins and losses are passed to the
 * LevelController. SpawnSmoke must run before the start for the trail to appear with it.
 */
#include "game/world/car_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/level_controller.h"
#include "game/flow/world_flow.h"
#include "game/game_services.h"
#include "game/shop/shop_database.h"
#include "game/shop/shop_selection.h"
#include "game/world/goal_controller.h"
#include "game/world/stickman.h"
#include "game/world/template_spawner.h"
#include "game/world/world_sounds.h"

namespace inkway {

namespace {

constexpr const char* kRunSound = "CarRun";
constexpr float kStuckSpeed = 0.2f;

// The joint belongs to the car, so the wheel's own object is reached through the body the joint
// connects to.
engine::GameObject* WheelObject(const engine::Ref<engine::WheelJoint2D>& joint) {
  if (!joint) return nullptr;
  engine::Rigidbody2D* wheel = joint->connectedBody();
  return wheel != nullptr ? &wheel->gameObject() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Fills in only the references the prefab left empty. Joints are taken in component order, the
// first as the front wheel and the second as the back; with a single joint the back wheel stays
// empty, which the rest of the class allows for.
void CarController::Awake() {
  if (!frontWheel || !backWheel) {
    const auto joints = gameObject().GetComponents<engine::WheelJoint2D>();
    if (!frontWheel && !joints.empty()) frontWheel = joints[0];
    if (!backWheel && joints.size() > 1) backWheel = joints[1];
  }
  if (!bodyRig) bodyRig = gameObject().GetComponent<engine::Rigidbody2D>();
}

void CarController::Start() {
  if (explosive) explosive->gameObject().SetActive(false);
  SetShown(smokeDustRoad, false);
  SetShown(carBody, true);
  StopWorldSound(engine(), kRunSound);
  // A static body keeps the car from falling or rolling before play; StartRunning makes it
  // dynamic.
  if (bodyRig) bodyRig->SetBodyType(engine::RigidbodyType2D::kStatic);
  // Other cars recognise a destroyer by this tag in their OnTriggerEnter2D, so the strings must
  // match the ones compared there.
  gameObject().set_tag(carType == CarType::DESTROYER ? "DESTROYER" : "NORMALCAR");
}

// The first step in PLAY starts the car and later steps only watch its speed. Any other state
// clears isCarRunning, so a return to PLAY goes through StartRunning again. Destroyers are never
// checked for being stuck.
void CarController::FixedUpdate() {
  const WorldFlow* game = WorldFlow::Current();
  if (game == nullptr) return;
  if (game->state() != GameState::PLAY) {
    isCarRunning = false;
    SwitchMotorsOff();
    StopWorldSound(engine(), kRunSound);
    return;
  }
  if (isCarRunning) {
    if (carType != CarType::DESTROYER) CheckSpeed();
    return;
  }
  StartRunning();
}

void CarController::StartRunning() {
  isCarRunning = true;
  // Only an axle marked for traction gets a motor. The speed is negated, so a maxSpeed of 500 is
  // sent to the joint as -500.
  if (TractionFront && frontWheel) {
    motorFront.motorSpeed = -maxSpeed;
    motorFront.maxMotorTorque = torque;
    frontWheel->SetMotor(motorFront);
  }
  if (TractionBack && backWheel) {
    motorBack.motorSpeed = -maxSpeed;
    motorBack.maxMotorTorque = torque;
    backWheel->SetMotor(motorBack);
  }
  // The trail normally hangs under smokeExhausted, so that parent has to be active as well for the
  // trail to show.
  SetShown(smokeExhausted, true);
  SetShown(currentSmokeGO, true);
  PlayWorldSound(engine(), kRunSound);
  if (bodyRig) bodyRig->SetBodyType(engine::RigidbodyType2D::kDynamic);
}

void CarController::SwitchMotorsOff() {
  if (frontWheel) frontWheel->SetUseMotor(false);
  if (backWheel) backWheel->SetUseMotor(false);
}

void CarController::CheckSpeed() {
  if (!bodyRig) return;
  // Raises the level's stuck flag and does nothing else; this class never lowers it again.
  if (bodyRig->velocity().Length() < kStuckSpeed) {
    if (LevelController* level = Level()) level->isHasCarStuck = true;
  }
}

bool CarController::IsTargetGoal(const engine::GameObject& other) const {
  const engine::GameObject* goal = targetGoal.get();
  if (goal == nullptr) return false;
  // The goal's trigger may sit on a child of the goal object.
  for (const engine::GameObject* o = &other; o != nullptr; o = o->parent()) {
    if (o == goal) return true;
  }
  return false;
}

// The order of the tests matters. A normal car looks for its own goal first and returns, so the
// same contact cannot also count as a crash. Touching a destroyer wrecks a normal car only, while
// the kill zone, ground and human tests apply to both types.
void CarController::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (carType == CarType::NORMALCAR) {
    if (IsTargetGoal(object) && !isReachedGoal) {
      // Set before the effects run, so a second collider of the same goal cannot count the goal
      // twice.
      isReachedGoal = true;
      engine::Log::Info("Reached the goal" + targetGoal->name());
      if (auto* goal = targetGoal->GetComponent<GoalController>()) {
        if (goal->flagSpine) goal->flagSpine->SetAnimation(0, "xoay", false);
        goal->FireConfetti();
      }
      HitGoal();
      return;
    }
    if (object.CompareTag("DESTROYER")) {
      DestroyCar();
      return;
    }
  }
  if (object.CompareTag("KILLZONE")) {
    DestroyCar();
  } else if (object.CompareTag("Ground") && !isReachedGoal) {
    engine::Log::Info("Body car touched ground");
    DestroyCar();
  } else if (object.CompareTag("Human") && !isReachedGoal && !isStop) {
    engine::Log::Info("Car Hit Human !!!");
    if (auto* figure = object.GetComponentInParent<Stickman>()) figure->OnCarHit();
    StopCar();
  }
}

void CarController::HitGoal() {
  engine::Log::Info("Hit goal");
  StopWorldSound(engine(), kRunSound);
  PlayWorldSound(engine(), "BalloonPop");
  if (LevelController* level = Level()) {
    // With two targets left the count just drops to 1. With one left, AllGoalTargetHitted runs
    // while the count still reads 1, and then it becomes 0. A count already at 0 is left alone, so
    // it never goes negative.
    const int remaining = level->targetCount();
    if (remaining > 0) {
      if (remaining == 1) level->AllGoalTargetHitted();
      level->set_targetCount(remaining - 1);
    }
  }
  isReachedGoal = true;
}

// Brakes the car but leaves it visible. The isStop guard lets this happen once, so the sounds and
// the loss report are not repeated, and a car that has reached its goal is not stopped. Only a
// normal car counts as a loss.
void CarController::StopCar() {
  if (isReachedGoal || isStop) return;
  engine::Log::Info("StopCar");
  isStop = true;
  motorFront = {0.f, 0.f};
  motorBack = {0.f, 0.f};
  if (frontWheel) frontWheel->SetMotor(motorFront);
  if (backWheel) backWheel->SetMotor(motorBack);
  // Zero motor speed and torque would still let the wheels roll freely, so their rotation is
  // frozen too.
  SetWheelsFrozen();
  if (carType == CarType::NORMALCAR) ReportLoss();
  if (bodyCol) {
    bodyCol->SetIsTrigger(true);
    bodyCol->SetEnabled(false);
  }
  SetShown(currentSmokeGO, false);
  StopWorldSound(engine(), kRunSound);
  PlayWorldSound(engine(), "CarBrake");
  Vibrate();
}

// Replaces the car with its explosion. The car's object stays active and only its parts are
// hidden, so the explosion can play where the body was pinned. Unlike StopCar it does not look at
// isStop; only a reached goal prevents it.
void CarController::DestroyCar() {
  if (isReachedGoal) return;
  engine::Log::Info("DestroyCar !!!");
  if (carType == CarType::NORMALCAR) ReportLoss();
  if (explosive) {
    explosive->gameObject().SetActive(true);
    explosive->SetAnimation(0, "exp", false);
  }
  if (engine::GameObject* wheel = WheelObject(frontWheel)) wheel->SetActive(false);
  if (engine::GameObject* wheel = WheelObject(backWheel)) wheel->SetActive(false);
  if (bodyRig) bodyRig->SetBodyType(engine::RigidbodyType2D::kStatic);
  if (bodyCol) {
    bodyCol->SetIsTrigger(true);
    bodyCol->SetEnabled(false);
  }
  SetShown(smokeDustRoad, false);
  SetShown(currentSmokeGO, false);
  SetShown(carBody, false);
  StopWorldSound(engine(), kRunSound);
  PlayWorldSound(engine(), "Explosive");
  Vibrate();
}

// Replaces the current trail. The old one is destroyed first, so an empty or unusable template
// leaves the car without a trail. The new one hangs under smokeExhausted, or under the car itself
// when there is no such anchor.
void CarController::SpawnSmoke(const engine::AssetRef& smoke) {
  engine::Log::Info("SpawnSmoke: " + TemplateName(smoke));
  if (currentSmokeGO) engine().Destroy(currentSmokeGO.get());
  currentSmokeGO = nullptr;
  engine::GameObject* anchor = smokeExhausted.get();
  engine::GameObject* trail =
      SpawnTemplate(engine(), smoke, anchor != nullptr ? anchor : &gameObject());
  if (trail == nullptr) return;
  currentSmokeGO = trail;

  // Stays at 1 when there is no running world, no catalogue or no car in it.
  engine::Vec3 scale{1.f, 1.f, 1.f};
  const WorldFlow* game = WorldFlow::Current();
  if (const ShopDatabase* catalogue = game != nullptr ? game->Catalogue() : nullptr) {
    // The applied car's, as the spawn point placed it (item 0 for an id the catalogue lacks).
    if (const CarData* car = CurrentCarData(*catalogue, Services(engine()).store)) {
      scale = car->smokeCustomScale;
    }
  }
  trail->transform().SetLocalScale(scale);
  // Kept hidden until StartRunning shows it, so no smoke appears while the car waits.
  trail->SetActive(false);
  if (anchor != nullptr) {
    if (auto* rect = anchor->GetComponent<engine::RectTransform>()) rect->SetPivot({1.f, 0.5f});
  }
  trail->transform().SetLocalPosition({0.f, 0.f, 0.f});
}

// The car's own level wins over the shared instance. Both may be null, so callers test the result.
LevelController* CarController::Level() const {
  if (LevelController* own = levelControl.get()) return own;
  return LevelController::instance;
}

void CarController::ReportLoss() {
  if (LevelController* level = Level()) level->OnCarDestroyed();
}

void CarController::SetWheelsFrozen() {
  // A joint that is unset or has no connected body is skipped.
  for (const auto* joint : {&frontWheel, &backWheel}) {
    if (*joint && (*joint)->connectedBody() != nullptr) {
      (*joint)->connectedBody()->SetFreezeRotation(true);
    }
  }
}

void CarController::Vibrate() {
  if (WorldFlow* game = WorldFlow::Current()) game->DoVibrate();
}

void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
  // Lists what a prefab can set and the two methods reachable by name. The run flags,
  // currentSmokeGO and levelControl are not registered, so code has to set them.
  t.Field("carType", &CarController::carType)
      .Field("bodyCol", &CarController::bodyCol)
      .Field("bodyRig", &CarController::bodyRig)
      .Field("targetGoal", &CarController::targetGoal)
      .Field("carBody", &CarController::carBody)
      .Field("explosive", &CarController::explosive)
      .Field("smokeExhausted", &CarController::smokeExhausted)
      .Field("smokeDustRoad", &CarController::smokeDustRoad)
      .Field("TractionFront", &CarController::TractionFront)
      .Field("TractionBack", &CarController::TractionBack)
      .Field("frontWheel", &CarController::frontWheel)
      .Field("backWheel", &CarController::backWheel)
      .Field("maxSpeed", &CarController::maxSpeed)
      .Field("torque", &CarController::torque)
      .Method("StopCar", &CarController::StopCar)
      .Method("DestroyCar", &CarController::DestroyCar);
}

}  // namespace inkway
