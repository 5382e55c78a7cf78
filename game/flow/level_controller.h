#pragma once

#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"

namespace inkway {

class CarController;
class SpawnPoint;

// One entry of a level's spawn table: the spawn point places the player's car and gives it
// this goal.
struct SpawnEntry {
  engine::Ref<engine::GameObject> goal;
  engine::Ref<SpawnPoint> spawn;

  static void Reflect(engine::RecordBuilder<SpawnEntry>& r);
};

// Sits at the root of every level asset: knows the level's cars, counts the goals still to be
// reached, and turns car outcomes into WIN and LOSE.
class LevelController : public engine::Component {
 public:
  static LevelController* instance;

  std::vector<engine::Ref<CarController>> carControllers;
  std::vector<SpawnEntry> spawnControllers;
  engine::CallbackList<> reachZoneCallback;
  engine::RoutineHandle delaySetLoseCoroutine;

 private:
  int _targetCount = 0;

 public:
  bool isHasCarDestroyed = false;
  bool isHasCarStuck = false;
  bool isLevelBonus = false;
  std::string customText = "";
  float TimeCD = 5.f;

  // Seconds between a lost car and the LOSE state.
  static constexpr float kLoseDelay = 2.f;

  int targetCount() const { return _targetCount; }
  // Storing 0 or less declares every goal reached first.
  void set_targetCount(int value);

  void onHitTarget();
  void OnCarDestroyed();
  void OnCarHitHuman();
  void AllGoalTargetHitted();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Both lists hold world types, so the table is built where those are complete.
  static void Reflect(engine::TypeBuilder<LevelController>& t);

 private:
  engine::Routine DelaySetLose();

  // Both the goal rule and the count's rule declare the win; a level is won once.
  bool won_ = false;
};

}  // namespace inkway
