/*
 * Answers update and review requests from a fixed profile. Each request creates an operation,
 * posts a task to the worker and returns the operation at once; the task later completes it with a
 * result and an error code. Review ids tie the two review calls together: a request hands out the
 * next id, and a successful launch records it as used.
 */
#include "platform/store/app_store_service.h"

#include <utility>

#include "engine/core/log.h"
#include "platform/store/store_profile.h"

namespace platform {

AppStoreService::AppStoreService(const AppStoreServiceConfig& config)
    : AppStoreService(LoadStoreProfile(config.data_dir), config.worker_mode) {}

AppStoreService::AppStoreService(StoreProfile profile, WorkerMode worker_mode)
    : profile_(std::move(profile)), worker_(worker_mode) {}

AppStoreService::~AppStoreService() = default;

std::shared_ptr<AppUpdateInfoOperation> AppStoreService::GetAppUpdateInfo() {
  auto op = std::make_shared<AppUpdateInfoOperation>();
  worker_.Post([this, op] {
    if (profile_.update_request_fails) {
      op->Complete({}, AppUpdateErrorCode::ErrorApiNotAvailable);
      return;
    }
    AppUpdateInfo info;
    info.updateAvailability = profile_.update_available ? UpdateAvailability::UpdateAvailable
                                                        : UpdateAvailability::UpdateNotAvailable;
    info.availableVersion = profile_.update_version;
    info.immediateAllowed = profile_.update_available;
    op->Complete(std::move(info), AppUpdateErrorCode::NoError);
  });
  return op;
}

std::shared_ptr<AppUpdateOperation> AppStoreService::StartUpdate(const AppUpdateInfo& info,
                                                                 AppUpdateType type) {
  auto op = std::make_shared<AppUpdateOperation>();
  // Decided on the caller's thread, so the task needs no copy of info. An Immediate update also
  // needs immediateAllowed; a Flexible one needs only UpdateAvailable.
  const bool allowed = info.updateAvailability == UpdateAvailability::UpdateAvailable &&
                       (type != AppUpdateType::Immediate || info.immediateAllowed);
  worker_.Post([this, op, allowed] {
    if (!allowed) {
      op->Complete(false, AppUpdateErrorCode::ErrorUpdateUnavailable);
      return;
    }
    // Counted before the profile's failure is applied, so a failed update still counts as started
    // while a refused one does not.
    ++updates_started_;
    if (profile_.update_fails) {
      op->Complete(false, AppUpdateErrorCode::ErrorUpdateFailed);
      return;
    }
    engine::Log::Info("Store update run ended (nothing is installed on this platform)");
    op->Complete(true, AppUpdateErrorCode::NoError);
  });
  return op;
}

std::shared_ptr<ReviewInfoOperation> AppStoreService::RequestReviewFlow() {
  auto op = std::make_shared<ReviewInfoOperation>();
  worker_.Post([this, op] {
    if (profile_.review_request_fails) {
      op->Complete(nullptr, ReviewErrorCode::ErrorRequestingFlow);
      return;
    }
    auto info = std::make_shared<ReviewInfo>();
    info->id = next_review_id_++;
    op->Complete(std::move(info), ReviewErrorCode::NoError);
  });
  return op;
}

std::shared_ptr<LaunchReviewOperation> AppStoreService::LaunchReviewFlow(
    std::shared_ptr<const ReviewInfo> info) {
  auto op = std::make_shared<LaunchReviewOperation>();
  worker_.Post([this, op, info = std::move(info)] {
    // Ids rise from 1, so one stored number marks the used ones: after id 3 is launched, ids 1 and
    // 2 are refused too, even if they were never launched.
    const bool used = info && last_launched_review_.load() >= info->id;
    if (!info || used || profile_.review_launch_fails) {
      op->Complete(false, ReviewErrorCode::ErrorLaunchingFlow);
      return;
    }
    last_launched_review_.store(info->id);
    ++reviews_shown_;
    engine::Log::Info("In-app review shown");
    op->Complete(true, ReviewErrorCode::NoError);
  });
  return op;
}

}  // namespace platform
