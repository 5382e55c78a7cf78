#pragma once

#include "engine/core/component.h"
#include "engine/reflection/bound_event.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider2D;
}

namespace inkway {

// A button on the floor of a level that a car or a released line presses. Pressing sinks it
// by pressRange and runs the actions bound to onPressPush; with tapAndPush it rises again when
// the presser leaves and runs onPressExit, otherwise it stays down for good. Its own object
// carries the trigger collider and is the part that moves.
class PressureButton : public engine::Component {
 public:
  bool tapAndPush = false;
  engine::BoundEvent onPressPush;
  engine::BoundEvent onPressExit;
  float pressRange = 0.2f;
  bool isEnter = false;
  float startYPos = 0.f;

  // Raise the events without moving the button.
  void Push();
  void Exit();

  void Start() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  static void Reflect(engine::TypeBuilder<PressureButton>& t);

  static constexpr float kMoveTime = 0.2f;

 private:
  void Press(const char* log_line);
  void Release();
  void MoveTo(float local_y);
};

}  // namespace inkway
