#pragma once

#include <span>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace inkway {

class LevelController;

enum class CarType { NORMALCAR = 0, DESTROYER = 1 };
inline constexpr engine::EnumEntry<CarType> kCarTypeNames[] = {{CarType::NORMALCAR, "NORMALCAR"},
                                                               {CarType::DESTROYER, "DESTROYER"}};
inline std::span<const engine::EnumEntry<CarType>> EnumNames(CarType) {
  return kCarTypeNames;
}

// A car of a level. It waits as a static body until PLAY, then drives on its wheel motors
// until it reaches its goal, is stopped (a stick figure was hit) or is destroyed (a harmful
// object, a destroyer car, or its body or roof touching the ground), and reports each outcome
// to its level controller. A reached goal protects the car from later stops and destruction.
//
// frontWheel and backWheel left unset in a prefab are the first and second WheelJoint2D on
// the car's object (a prefab reference cannot tell two joints of one object apart).
class CarController : public engine::Component {
 public:
  CarType carType = CarType::NORMALCAR;
  engine::Ref<engine::Collider2D> bodyCol;
  engine::Ref<engine::Rigidbody2D> bodyRig;
  // Set by the spawn point; when unset the static LevelController::instance is used.
  engine::Ref<LevelController> levelControl;
  engine::Ref<engine::GameObject> targetGoal;
  engine::Ref<engine::GameObject> carBody;
  engine::Ref<engine::SkeletonAnimation> explosive;
  engine::Ref<engine::GameObject> smokeExhausted;
  engine::Ref<engine::GameObject> smokeDustRoad;
  bool TractionFront = true;
  bool TractionBack = true;
  engine::Ref<engine::WheelJoint2D> frontWheel;
  engine::Ref<engine::WheelJoint2D> backWheel;
  engine::JointMotor2D motorFront;
  engine::JointMotor2D motorBack;
  // Wheel motor speed in degrees per second; the motors turn at -maxSpeed, which drives the
  // car forward as it is drawn (facing +x, or -x for a reverted template).
  float maxSpeed = 720.f;
  float torque = 60.f;
  bool isReachedGoal = false;
  bool isStop = false;
  engine::Ref<engine::GameObject> currentSmokeGO;
  bool isCarRunning = false;

  void StopCar();
  void DestroyCar();
  void HitGoal();
  void SpawnSmoke(const engine::AssetRef& smoke);
  void CheckSpeed();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void Reflect(engine::TypeBuilder<CarController>& t);

 private:
  LevelController* Level() const;
  void ReportLoss();
  void StartRunning();
  void SwitchMotorsOff();
  void SetWheelsFrozen();
  void Vibrate();
  bool IsTargetGoal(const engine::GameObject& other) const;
};

}  // namespace inkway
