#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/analytics/service_worker.h"
#include "platform/store/store_operation.h"
#include "platform/store/store_types.h"

namespace platform {

using AppUpdateInfoOperation = StoreOperation<AppUpdateInfo, AppUpdateErrorCode>;
using AppUpdateOperation = StoreOperation<bool, AppUpdateErrorCode>;
using ReviewInfoOperation = StoreOperation<std::shared_ptr<const ReviewInfo>, ReviewErrorCode>;
using LaunchReviewOperation = StoreOperation<bool, ReviewErrorCode>;

struct AppStoreServiceConfig {
  // Where store_profile.json is read from; empty means the default behaviour.
  std::filesystem::path data_dir;
  WorkerMode worker_mode = WorkerMode::kThread;
};

// Stand-in for the app store's update and review SDK. The behaviour comes from the profile read
// once at construction; every operation completes on the store's own worker thread. On a desktop
// an immediate update installs nothing, so a "successful" run only reports that it ended.
// Opening the store page is the app's business (AppServices::OpenURL). Safe from any thread.
class AppStoreService {
 public:
  explicit AppStoreService(const AppStoreServiceConfig& config);
  AppStoreService(StoreProfile profile, WorkerMode worker_mode);
  ~AppStoreService();
  AppStoreService(const AppStoreService&) = delete;
  AppStoreService& operator=(const AppStoreService&) = delete;

  const StoreProfile& profile() const { return profile_; }

  std::shared_ptr<AppUpdateInfoOperation> GetAppUpdateInfo();
  std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info, AppUpdateType type);
  std::shared_ptr<ReviewInfoOperation> RequestReviewFlow();
  // A review info is good for one launch; a second launch with it fails.
  std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info);

  int reviewsShown() const { return reviews_shown_.load(); }
  int updatesStarted() const { return updates_started_.load(); }

  void Flush() { worker_.Flush(); }
  int RunPending() { return worker_.RunPending(); }

 private:
  const StoreProfile profile_;
  std::atomic<int> next_review_id_{1};
  std::atomic<int> last_launched_review_{0};
  std::atomic<int> reviews_shown_{0};
  std::atomic<int> updates_started_{0};
  ServiceWorker worker_;  // last: stopped first, while everything its tasks use still exists
};

// The store's update manager, over the service (which must outlive it).
class AppUpdateManager {
 public:
  explicit AppUpdateManager(AppStoreService& store) : store_(store) {}
  std::shared_ptr<AppUpdateInfoOperation> GetAppUpdateInfo() { return store_.GetAppUpdateInfo(); }
  std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info, AppUpdateType type) {
    return store_.StartUpdate(info, type);
  }

 private:
  AppStoreService& store_;
};

// The store's review manager, over the service (which must outlive it).
class ReviewManager {
 public:
  explicit ReviewManager(AppStoreService& store) : store_(store) {}
  std::shared_ptr<ReviewInfoOperation> RequestReviewFlow() { return store_.RequestReviewFlow(); }
  std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) {
    return store_.LaunchReviewFlow(std::move(info));
  }

 private:
  AppStoreService& store_;
};

}  // namespace platform
