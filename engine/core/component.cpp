/*
 * Connects a component to its engine through its game object, which must be set before any of
 * these calls; the engine runs the lifecycle and the routines.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Transform& Component::transform() const {
  return game_object_->transform();
}
Engine& Component::engine() const {
  return game_object_->engine();
}

bool Component::isActiveAndEnabled() const {
  return live_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& e = engine();
  // Under an inactive object only the flag changes now; WakeIfReady enables the component when the
  // object becomes active.
  if (enabled) {
    e.WakeIfReady(this);
  } else if (live_) {
    e.DisableComponent(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Disabling stops a component's routines, so one started while not live would escape that.
  if (!live_) {
    Log::Warning("Routine not started: component on '" + game_object_->name() +
                 "' is not active and enabled");
    return {};
  }
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  engine().routines().StopAllOf(this);
}

}  // namespace engine
