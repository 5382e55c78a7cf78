/*
 * Puts a bar at one marker on start and tweens it to the other on DoLift. The lift type picks both
 * ends: an UP bar begins at downPoint and goes to upPoint, and a DOWN bar does the reverse. A
 * missing bar or marker turns the step that needs it into a no-op.
 */
#include "game/world/traps/trap_push_bar.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/game_services.h"

namespace inkway {

namespace {

// A value outside the name table comes back as its number, so 7 gives "7" and the log still shows
// what was set.
std::string TypeName(LiftType type) {
  for (const auto& entry : kLiftTypeNames) {
    if (entry.value == type) return std::string(entry.name);
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace

void TrapPushBar::Start() {
  if (!pushBar) return;
  switch (type) {
    case LiftType::DOWN:
      // This copies the marker's whole world position, while LiftTo later changes only the local
      // height, so the bar's sideways placement is settled here.
      if (upPoint) pushBar->transform().SetPosition(upPoint->transform().position());
      break;
    case LiftType::UP:
      if (downPoint) pushBar->transform().SetPosition(downPoint->transform().position());
      break;
    default:
      engine::Log::Info("Check type ? " + TypeName(type));
      break;
  }
}

void TrapPushBar::LiftTo(const engine::Ref<engine::GameObject>& point) {
  if (!pushBar || !point) return;
  // The height is read when the lift begins; moving the marker afterwards does not change the
  // target.
  const float y = point->transform().localPosition().y;
  Services(engine()).tweens.LocalMoveY(pushBar->transform(), y, timeLift).SetFixedUpdate();
}

void TrapPushBar::DoLift() {
  if (type == LiftType::UP) {
    LiftTo(upPoint);
  } else if (type == LiftType::DOWN) {
    LiftTo(downPoint);
  }
}

void TrapPushBar::Reflect(engine::TypeBuilder<TrapPushBar>& t) {
  // "type" names the component itself in a prefab, so the lift type goes by "liftType".
  t.Field("liftType", &TrapPushBar::type)
      .Field("pushBar", &TrapPushBar::pushBar)
      .Field("upPoint", &TrapPushBar::upPoint)
      .Field("downPoint", &TrapPushBar::downPoint)
      .Field("timeLift", &TrapPushBar::timeLift)
      .Method("DoLift", &TrapPushBar::DoLift);
}

}  // namespace inkway
