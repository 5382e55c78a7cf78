/*
 * Awake hands over the remote defaults, and Start launches a routine that brings up attribution,
 * then analytics, then reports the session. Awake does not wait for the host check in Start,
 * because InitializeRemoteConfig makes its own.
 */
#include "game/sdkglue/sdk_initializer.h"

#include "engine/core/log.h"
#include "game/sdkglue/game_analytics.h"
#include "game/sdkglue/remote_config_manager.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/prefs/session_launch_counter.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {

void SDKInitializer::Awake() {
  RemoteConfigManager::InitializeRemoteConfig();
}

void SDKInitializer::Start() {
  if (!VelmorFoundation::SdkHost::IsBound()) {
    engine::Log::Error("SDKInitializer: the SDK host is not bound; analytics stay off");
    return;
  }
  StartRoutine(LaunchSequence());
}

engine::Routine SDKInitializer::LaunchSequence() {
  co_await engine::NextFrame();
  VelmorFoundation::MMP::MMPManager::Instance().Initialize();
  co_await engine::NextFrame();
  VelmorFoundation::Firebase::FirebaseManager::Instance().Initialize(false);
  co_await engine::NextFrame();
  SetupSessionTimeCount();
}

void SDKInitializer::SetupSessionTimeCount() {
  // CountSessionLaunch records a launch as well as returning the text to report, so it belongs in
  // this one step per start-up.
  GameAnalytics::LogFirebaseUserProperty("session_id", VelmorFoundation::CountSessionLaunch());
}

}  // namespace inkway
