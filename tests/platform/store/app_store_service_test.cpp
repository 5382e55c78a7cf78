/*
 * Drives the store service through its asynchronous operations, each of which returns an object
 * that is filled in later. With WorkerMode::kThread a test calls Flush before reading a result;
 * with kManual nothing completes until RunPending, so the pending state can be checked too. The
 * StoreProfile handed to the constructor decides which requests succeed.
 */
#include "platform/store/app_store_service.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AppStoreService, CompletesOnItsWorkerAsTheProfileSays) {
  StoreProfile profile;
  profile.update_available = true;
  profile.update_version = "1.3.0";
  AppStoreService store(profile, WorkerMode::kThread);
  auto info = store.GetAppUpdateInfo();
  store.Flush();
  ASSERT_TRUE(info->IsDone());
  EXPECT_EQ(info->GetError(), AppUpdateErrorCode::NoError);
  EXPECT_EQ(info->GetResult().updateAvailability, UpdateAvailability::UpdateAvailable);
  EXPECT_EQ(info->GetResult().availableVersion, "1.3.0");

  auto run = store.StartUpdate(info->GetResult(), AppUpdateType::Immediate);
  store.Flush();
  EXPECT_EQ(run->GetError(), AppUpdateErrorCode::NoError);
  EXPECT_EQ(store.updatesStarted(), 1);
}

TEST(AppStoreService, AReviewInfoLaunchesOnce) {
  AppStoreService store(StoreProfile{}, WorkerMode::kManual);
  auto request = store.RequestReviewFlow();
  EXPECT_FALSE(request->IsDone()) << "nothing completes until the worker runs";
  store.RunPending();
  ASSERT_EQ(request->GetError(), ReviewErrorCode::NoError);
  auto first = store.LaunchReviewFlow(request->GetResult());
  // The same review info is used again. The first launch uses it up, so this one fails like the
  // null one below, and reviewsShown counts only the first.
  auto second = store.LaunchReviewFlow(request->GetResult());
  auto none = store.LaunchReviewFlow(nullptr);
  store.RunPending();
  EXPECT_EQ(first->GetError(), ReviewErrorCode::NoError);
  EXPECT_EQ(second->GetError(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(none->GetError(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(store.reviewsShown(), 1);
}

TEST(AppStoreService, FailuresFromTheProfile) {
  StoreProfile profile;
  profile.update_request_fails = true;
  profile.review_request_fails = true;
  AppStoreService store(profile, WorkerMode::kManual);
  auto info = store.GetAppUpdateInfo();
  auto review = store.RequestReviewFlow();
  // This info comes from no request and the profile offers no update, so the result is
  // ErrorUpdateUnavailable and not a request failure.
  auto run = store.StartUpdate(AppUpdateInfo{}, AppUpdateType::Immediate);
  store.RunPending();
  EXPECT_NE(info->GetError(), AppUpdateErrorCode::NoError);
  EXPECT_EQ(review->GetError(), ReviewErrorCode::ErrorRequestingFlow);
  EXPECT_EQ(review->GetResult(), nullptr);
  EXPECT_EQ(run->GetError(), AppUpdateErrorCode::ErrorUpdateUnavailable);
}

}  // namespace
}  // namespace platform
