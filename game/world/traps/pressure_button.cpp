/*
 * Turns trigger contacts from cars and lines into a press and release cycle. A press sinks the
 * button, sets isEnter and raises the push event, and a release reverses the move and the flag and
 * raises the exit event. isEnter is the latch that makes a contact reported on every physics step
 * count as one press.
 */
#include "game/world/traps/pressure_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_manager.h"
#include "game/game_services.h"
#include "game/world/physics_layers_setup.h"

namespace inkway {

namespace {

bool IsCar(const engine::Collider2D& other) {
  return other.gameObject().CompareTag("NORMALCAR");
}

// A released line lives on the no-draw layer.
bool IsLine(const engine::Collider2D& other) {
  return other.gameObject().layer() == kNoDrawLayer;
}

}  // namespace

void PressureButton::Start() {
  // Both targets are derived from this rest height and not from the current one, so interrupted
  // moves do not add up. A start of 1 with a pressRange of 0.2 gives 0.8 when down and 1 when up.
  startYPos = transform().localPosition().y;
}

void PressureButton::Push() {
  onPressPush.Invoke();
}

void PressureButton::Exit() {
  onPressExit.Invoke();
}

void PressureButton::MoveTo(float local_y) {
  engine::TweenManager& tweens = Services(engine()).tweens;
  // A press can arrive while the button is still rising; without the kill, two tweens would write
  // the same height.
  tweens.Kill(transform());
  tweens.LocalMoveY(transform(), local_y, kMoveTime).SetFixedUpdate();
}

void PressureButton::Press(const char* log_line) {
  engine::Log::Info(log_line);
  MoveTo(startYPos - pressRange);
  // Set before the event is raised, so the bound actions already see the button as pressed.
  isEnter = true;
  onPressPush.Invoke();
}

void PressureButton::Release() {
  MoveTo(startYPos);
  isEnter = false;
  onPressExit.Invoke();
}

// Checked on every physics step the contact lasts, so a presser that was already inside when
// the button rose again presses it anew.
void PressureButton::OnTriggerStay2D(engine::Collider2D& other) {
  if (IsCar(other) && !isEnter) Press("Trigger enter press");
  // An object that passes both tests still presses once, because the first Press has set isEnter
  // by now.
  if (IsLine(other) && !isEnter) Press("Trigger enter press from the Line");
}

void PressureButton::OnTriggerExit2D(engine::Collider2D& other) {
  if (IsCar(other) && tapAndPush) Release();
  if (IsLine(other) && tapAndPush) Release();
}

void PressureButton::Reflect(engine::TypeBuilder<PressureButton>& t) {
  t.Field("tapAndPush", &PressureButton::tapAndPush)
      .Field("onPressPush", &PressureButton::onPressPush)
      .Field("onPressExit", &PressureButton::onPressExit)
      .Field("pressRange", &PressureButton::pressRange)
      .Field("isEnter", &PressureButton::isEnter)
      .Field("startYPos", &PressureButton::startYPos)
      .Method("Push", &PressureButton::Push)
      .Method("Exit", &PressureButton::Exit);
}

}  // namespace inkway
