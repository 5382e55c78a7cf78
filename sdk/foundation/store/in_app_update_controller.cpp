#include "sdk/foundation/store/in_app_update_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/foundation/data/vlm_data.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/store/app_store_access.h"
#include "sdk/foundation/store/version_compare.h"

namespace VelmorFoundation {
namespace {

bool RemoteFetchFinished() {
  const Firebase::FirebaseManager& firebase = Firebase::FirebaseManager::Instance();
  return firebase.IsRemoteConfigFetched() || firebase.IsRemoteConfigFetchError();
}

}  // namespace

void InAppUpdateController::Awake() {
  _appUpdateManager = std::make_unique<platform::AppUpdateManager>(AppStore());
}

void InAppUpdateController::OnEnable() {
  // The check runs once per controller, as soon as it can run routines.
  if (check_started_) return;
  check_started_ = true;
  StartRoutine(IECheckUpdate());
}

engine::Routine InAppUpdateController::IECheckUpdate() {
  _loading = true;
  // The latest version is a remote value: wait for the fetch to end, either way.
  while (!RemoteFetchFinished()) co_await engine::NextFrame();
  const std::string& current = engine().app().Version();
  const std::string latest = Data::VLMData::LatestVersion();
  const std::optional<int> order = CompareVersions(current, latest);
  if (!order) {
    engine::Log::Warning("Latest version '" + latest + "' is not a dotted version number; " +
                         "no update is offered");
  } else if (*order < 0) {
    auto request = _appUpdateManager->GetAppUpdateInfo();
    while (!request->IsDone()) co_await engine::NextFrame();
    if (request->GetError() == platform::AppUpdateErrorCode::NoError &&
        request->GetResult().updateAvailability == platform::UpdateAvailability::UpdateAvailable) {
      _appUpdateInfoResult = request->GetResult();
      _isUpdateAvailable = true;
    }
  }
  _loading = false;
}

void InAppUpdateController::StartUpdate() {
  StartRoutine(IEProcessUpdate());
}

engine::Routine InAppUpdateController::IEProcessUpdate() {
  while (_loading) co_await engine::NextFrame();
  if (_isUpdateAvailable && _appUpdateInfoResult) {
    auto run =
        _appUpdateManager->StartUpdate(*_appUpdateInfoResult, platform::AppUpdateType::Immediate);
    while (!run->IsDone()) co_await engine::NextFrame();
    // An immediate update that worked restarts the app, so getting here means it did not.
    engine::Log::Error("There's an error while self update app");
  } else {
    _onAppNotUpdated.Raise();
  }
}

}  // namespace VelmorFoundation
