/*
 * Splits the review into a request routine run at start and a launch routine run on demand. They
 * share the prepared review info and the _requesting flag, and the store page is the fallback when
 * no info is ready or the launch reports an error.
 */
#include "sdk/foundation/store/in_app_review_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/foundation/store/app_store_access.h"

namespace VelmorFoundation {

void InAppReviewController::Start() {
  StartRoutine(IERequestReview());
}

engine::Routine InAppReviewController::IERequestReview() {
  _reviewManager = std::make_unique<platform::ReviewManager>(AppStore());
  // Raised before the first wait, so a launch asked for in the meantime holds back until the
  // request has ended.
  _requesting = true;
  auto request = _reviewManager->RequestReviewFlow();
  while (!request->IsDone()) co_await engine::NextFrame();
  // A failed request leaves the info null, which later sends the launch routine to the store page.
  if (request->GetError() == platform::ReviewErrorCode::NoError) {
    _playReviewInfo = request->GetResult();
  }
  _requesting = false;
}

void InAppReviewController::StartReview() {
  StartRoutine(IELaunchReview());
}

engine::Routine InAppReviewController::IELaunchReview() {
  while (_requesting) co_await engine::NextFrame();
  if (_playReviewInfo && _reviewManager) {
    std::shared_ptr<platform::LaunchReviewOperation> launch =
        _reviewManager->LaunchReviewFlow(_playReviewInfo);
    while (!launch->IsDone()) co_await engine::NextFrame();
    _playReviewInfo.reset();  // a review is shown once per preparation
    if (launch->GetError() != platform::ReviewErrorCode::NoError) OpenGooglePlay();
  } else {
    OpenGooglePlay();
  }
}

void InAppReviewController::OpenGooglePlay() {
  engine::AppServices& app = engine().app();
  app.OpenURL("market://details?id=" + app.ApplicationIdentifier());
}

}  // namespace VelmorFoundation
