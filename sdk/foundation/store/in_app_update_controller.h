#pragma once

#include <memory>
#include <optional>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "platform/store/app_store_service.h"

namespace VelmorFoundation {

// Offers the store's immediate update when the remote "latest version" is newer than the app and
// the store confirms an update exists. The check starts by itself once the remote values are in
// (fetched or failed); StartUpdate waits for it.
class InAppUpdateController : public engine::Component {
 public:
  bool Loading() const { return _loading; }
  void StartUpdate();

  void Awake() override;
  void OnEnable() override;

  // Raised when an update run is asked for and no update is available.
  engine::CallbackList<> _onAppNotUpdated;

 private:
  engine::Routine IECheckUpdate();
  engine::Routine IEProcessUpdate();

  std::unique_ptr<platform::AppUpdateManager> _appUpdateManager;
  std::optional<platform::AppUpdateInfo> _appUpdateInfoResult;
  bool _loading = false;
  bool _isUpdateAvailable = false;
  bool check_started_ = false;
};

}  // namespace VelmorFoundation
