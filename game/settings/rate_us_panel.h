#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"

namespace VelmorFoundation {
class InAppReviewController;
}

namespace inkway {

class ButtonChangeState;
class StarRate;

// Asks for a star rating before some win panels. The player taps a star, then the rate
// button; "rate" stores the rating and four or five stars start the store's review. Closing
// stores nothing. Either way the win panel follows once the panel has shrunk away.
class RateUsPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RateCoverPanel;
  engine::Ref<engine::GameObject> RatePanel;
  engine::Ref<ButtonChangeState> rateButton;
  engine::Ref<engine::Button> closeRateButton;
  std::vector<engine::Ref<StarRate>> starList;
  // Stars last tapped in this showing; 0 until a star is tapped.
  int currentTempRate = 0;
  // Found in the scene when not set.
  engine::Ref<VelmorFoundation::InAppReviewController> inappReviewController;

  void ShowRatePanel();
  void OnHoverStarRate(int rate);
  void OnClickRateButton();
  // The close button: nothing is stored and the win panel follows.
  void OnClickCloseButton();
  // True from a submit or close until the win panel has been asked for.
  bool isHiding() const { return hiding_; }

  void Awake() override;

  static void Reflect(engine::TypeBuilder<RateUsPanel>& t);

 private:
  void HideRatePanel();
  void ShowWinPanelAfterHide();

  bool hiding_ = false;
};

}  // namespace inkway
