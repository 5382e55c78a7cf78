#include "game/settings/rate_us_panel.h"

#include "engine/core/log.h"

namespace inkway {

void RateUsPanel::ShowRatePanel() {
  engine::Log::Info("RateUsPanel ShowRatePanel");
}

}  // namespace inkway
