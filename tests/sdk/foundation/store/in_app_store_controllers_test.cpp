/*
 * Runs the in-app update and review controllers against a simulated store and a headless engine.
 * The tests write JSON files that decide what the remote config and the store will answer, then
 * alternate worker flushes with frames until the controllers have finished. An update check needs
 * the remote values first, then compares versions, and asks the store only if the remote one is
 * newer. A review is prepared ahead of time and shown once, with the store page as the fallback.
 * Outcomes are seen through the store's counters, the opened addresses and the not-updated event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/store/app_store_service.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/store/in_app_review_controller.h"
#include "sdk/foundation/store/in_app_update_controller.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation {
namespace {

class InAppStoreTest : public testing::SdkTest {
 protected:
  void SetUp() override {
    // Records each address and reports success, so no browser or store is opened.
    engine_.app().SetOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
  }

  void WriteDataFile(const char* name, const std::string& text) {
    engine::testing_support::WriteBytes(data_dir_.path() / name, text);
  }

  // Frames while the store's worker completes what was asked of it.
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Flushing before the frame lets that frame see the finished work. The null check covers
      // frames in which the engine has no store service yet.
      if (auto* store = engine_.service<platform::AppStoreService>()) store->Flush();
      RunFrames(1);
    }
  }

  // Brings the remote values in (fetched, or failed when remote_config.json is bad).
  void FinishRemoteFetch() {
    Firebase::FirebaseManager& firebase = Firebase::FirebaseManager::Instance();
    firebase.InitializeFirebaseRemoteConfig(Firebase::RemoteConfigDefaults{});
    firebase.Initialize(false);
    // Stops at whichever flag comes first, since a bad file sets only the error flag. The limit of
    // 200 rounds makes a stuck fetch fail the assertion below instead of hanging the test.
    for (int i = 0;
         i < 200 && !firebase.IsRemoteConfigFetched() && !firebase.IsRemoteConfigFetchError();
         ++i) {
      firebase.service().Flush();
      RunFrames(1);
    }
    ASSERT_TRUE(firebase.IsRemoteConfigFetched() || firebase.IsRemoteConfigFetchError());
  }

  InAppUpdateController* AddUpdateController() {
    auto* controller = engine_.CreateObject("Update")->AddComponent<InAppUpdateController>();
    controller->_onAppNotUpdated.Subscribe([this] { ++not_updated_; });
    return controller;
  }

  void ExpectUpdateRunReportsNoUpdate(const char* remote_config, const char* store_profile,
                                      bool fetch_fails);

  std::vector<std::string> opened_;
  int not_updated_ = 0;
};

// An update run asked for at once waits for the check, which waits for the remote values; with
// no update to run it raises _onAppNotUpdated exactly once.
void InAppStoreTest::ExpectUpdateRunReportsNoUpdate(const char* remote_config,
                                                    const char* store_profile, bool fetch_fails) {
  // Both files are written before the controller is created and the fetch begins, so they are
  // there when first read.
  WriteDataFile("remote_config.json", remote_config);
  if (store_profile) WriteDataFile("store_profile.json", store_profile);
  InAppUpdateController* controller = AddUpdateController();
  controller->StartUpdate();
  Pump(3);
  EXPECT_TRUE(controller->Loading()) << "the check waits for the remote values";
  // Checked before the fetch as well, so an event raised too early is not mistaken for the right
  // one.
  EXPECT_EQ(not_updated_, 0);

  FinishRemoteFetch();
  EXPECT_EQ(Firebase::FirebaseManager::Instance().IsRemoteConfigFetchError(), fetch_fails);
  Pump(5);
  EXPECT_FALSE(controller->Loading());
  EXPECT_EQ(not_updated_, 1);
}

TEST_F(InAppStoreTest, SameVersionAsksTheStoreNothing) {
  // The store would offer an update if it were asked.
  ExpectUpdateRunReportsNoUpdate(R"({"vlm_latest_version": "1.2.0"})",
                                 R"({"update": {"available": true}})", false);
  // The remote version equals the app's 1.2.0, so the offer in the store profile must go unused.
  EXPECT_EQ(engine_.service<platform::AppStoreService>()->updatesStarted(), 0);
}

TEST_F(InAppStoreTest, NewerVersionButNoStoreUpdate) {
  ExpectUpdateRunReportsNoUpdate(R"({"vlm_latest_version": "1.3.0"})", nullptr, false);
}

// With no fetched value the latest version falls back to the default, which is the app's own
// 1.2.0. The versions then match and the store's offer is not taken.
TEST_F(InAppStoreTest, FailedFetchComparesAgainstTheAppsOwnVersion) {
  ExpectUpdateRunReportsNoUpdate("not json", R"({"update": {"available": true}})", true);
}

TEST_F(InAppStoreTest, NewerVersionWithAStoreUpdateRunsTheImmediateUpdate) {
  // Version parts must be compared as numbers: 10 is greater than 2, although as text "1.10.0"
  // sorts before "1.2.0".
  WriteDataFile("remote_config.json", R"({"vlm_latest_version": "1.10.0"})");
  WriteDataFile("store_profile.json", R"({"update": {"available": true, "version": "1.10.0"}})");
  InAppUpdateController* controller = AddUpdateController();
  // Here the check finishes before the update is requested, the opposite order to the helper
  // above.
  FinishRemoteFetch();
  Pump(5);
  ASSERT_FALSE(controller->Loading());

  engine::LogCapture log;
  controller->StartUpdate();
  Pump(5);
  EXPECT_EQ(engine_.service<platform::AppStoreService>()->updatesStarted(), 1);
  // The update was started, so even though an error is logged after it, the not-updated event must
  // not be raised.
  EXPECT_TRUE(log.Contains("There's an error while self update app"));
  EXPECT_EQ(not_updated_, 0);
}

TEST_F(InAppStoreTest, FirstReviewShowsInAppSecondOpensTheStorePage) {
  auto* review = engine_.CreateObject("Review")->AddComponent<InAppReviewController>();
  RunFrames(1);           // started: the review is being prepared
  review->StartReview();  // so the showing waits for it
  Pump(5);
  platform::AppStoreService* store = engine_.service<platform::AppStoreService>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->reviewsShown(), 1);
  EXPECT_TRUE(opened_.empty());

  // The prepared review has been used, so this call leaves the shown count at 1 and opens the page
  // of the app's own identifier.
  review->StartReview();
  Pump(3);
  EXPECT_EQ(store->reviewsShown(), 1);
  EXPECT_EQ(opened_, (std::vector<std::string>{"market://details?id=com.velmor.inkway"}));
}

// The failure comes at a different step in each case, while preparing or while showing, but both
// must end with exactly one opened page and no review counted.
TEST_F(InAppStoreTest, FailedReviewRequestOrLaunchOpensTheStorePage) {
  for (const char* profile :
       {R"({"review": {"request_fails": true}})", R"({"review": {"launch_fails": true}})"}) {
    SCOPED_TRACE(profile);
    // Drops the SDK state of the previous case and binds again to the same engine, which lives for
    // the whole test.
    SdkHost::ResetForTests();
    SdkHost::Bind(engine_, data_dir_.path());
    opened_.clear();
    WriteDataFile("store_profile.json", profile);
    auto* object = engine_.CreateObject("Review");
    // A fresh store reads the new profile.
    engine_.AddService(std::make_unique<platform::AppStoreService>(
        platform::AppStoreServiceConfig{data_dir_.path(), platform::WorkerMode::kThread}));
    // Added after the store is replaced, so that the review is prepared with the new profile.
    auto* review = object->AddComponent<InAppReviewController>();
    Pump(3);
    review->StartReview();
    Pump(3);
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(engine_.service<platform::AppStoreService>()->reviewsShown(), 0);
    // Removes this case's controller before the next one starts, so it takes no part in the later
    // frames.
    engine_.Destroy(object);
    RunFrames(1);
  }
}

}  // namespace
}  // namespace VelmorFoundation
