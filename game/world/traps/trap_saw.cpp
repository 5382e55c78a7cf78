#include "game/world/traps/trap_saw.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/game_services.h"

namespace inkway {

void TrapSaw::Start() {
  if (!thisTranform) return;
  // A blade looks the same after half a turn, so restarting each half turn spins it smoothly.
  Services(engine())
      .tweens.Rotate(thisTranform->transform(), -180.f, timeRot)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetFixedUpdate();
}

void TrapSaw::Reflect(engine::TypeBuilder<TrapSaw>& t) {
  t.Field("thisTranform", &TrapSaw::thisTranform).Field("timeRot", &TrapSaw::timeRot);
}

}  // namespace inkway
