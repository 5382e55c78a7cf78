#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"

namespace inkway {

// The game's side of the SDK start-up, placed in the Game scene. At creation it declares the
// remote-config defaults, so they are in place before anything reads a remote value; then,
// one frame apart each, it starts the attribution service, the analytics service (without
// messaging: the loading screen starts that) and counts the launch into the "session_id" user
// property. Needs the SDK host bound; without it the start-up is skipped with an error line.
class SDKInitializer : public engine::Component {
 public:
  // Whether the consent flow has begun; read by the loading screen. Nothing here sets it.
  static inline bool isConsentStarted = false;

  void Awake() override;
  void Start() override;

  static void Reflect(engine::TypeBuilder<SDKInitializer>&) {}

 private:
  engine::Routine LaunchSequence();
  // Counts this launch in the session records and reports "ss<n>:dfi<days>:d<engaged days>".
  void SetupSessionTimeCount();
};

}  // namespace inkway
