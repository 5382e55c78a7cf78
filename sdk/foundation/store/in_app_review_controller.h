#pragma once

#include <memory>

#include "engine/core/component.h"
#include "platform/store/app_store_service.h"

namespace VelmorFoundation {

// Prepares the store's in-app review when it starts and shows it on request; the prepared review
// is good once, so a later request (or any failure) opens the app's store page instead.
class InAppReviewController : public engine::Component {
 public:
  void StartReview();
  // Opens "market://details?id=<the app's package identifier>".
  void OpenGooglePlay();

  void Start() override;

 private:
  engine::Routine IERequestReview();
  engine::Routine IELaunchReview();

  std::unique_ptr<platform::ReviewManager> _reviewManager;
  std::shared_ptr<const platform::ReviewInfo> _playReviewInfo;
  bool _requesting = false;
};

}  // namespace VelmorFoundation
