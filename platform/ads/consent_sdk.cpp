/*
 * Simulates the consent flow: an update request, then a form if the profile asks for one. Answers
 * go out through the simulation's queue without repeats, and the player's choice is kept in two
 * atomics that ConsentGiven reads.
 */
#include "platform/ads/consent_sdk.h"

#include <utility>

#include "platform/ads/ad_simulation.h"

namespace platform::ads::consent {

void ConsentSdk::Update(const ConsentRequestParameters&, Answer on_updated) {
  ++update_requests_;
  std::optional<FormError> error;
  if (!sim_.online()) {
    error = FormError{2, "Consent information could not be refreshed: no internet connection"};
  } else if (sim_.Chance(sim_.profile().consent_error_rate)) {
    error = FormError{1, "Consent information could not be refreshed: internal error"};
  }
  sim_.Deliver(
      "consent information updated", sim_.Latency(),
      [on_updated = std::move(on_updated), error] { on_updated(error); }, false);
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Answer on_dismissed) {
  // A refusal counts as an answer too, so the form is not opened again after either choice.
  if (!sim_.profile().consent_form_required || answered_.load()) {
    sim_.Deliver(
        "consent form not required", 0,
        [on_dismissed = std::move(on_dismissed)] { on_dismissed(std::nullopt); }, false);
    return;
  }
  if (sim_.Chance(sim_.profile().consent_error_rate)) {
    sim_.Deliver(
        "consent form failed", sim_.Latency(),
        [on_dismissed = std::move(on_dismissed)] {
          on_dismissed(FormError{3, "The consent form failed to load"});
        },
        false);
    return;
  }
  ++forms_shown_;
  AdSimulation* sim = &sim_;
  // The stage keeps this callback with a bare `this`, so the SDK must outlive an open form.
  sim_.stage().OpenConsentForm([this, sim, on_dismissed = std::move(on_dismissed)](bool accepted) {
    // Stored before answered_, so ConsentGiven, which reads answered_ first, never pairs a
    // finished answer with the initial accepted_.
    accepted_.store(accepted);
    answered_.store(true);
    sim->Deliver(
        "consent form dismissed", 0, [on_dismissed] { on_dismissed(std::nullopt); }, false);
  });
}

bool ConsentSdk::ConsentGiven() const {
  if (!sim_.profile().consent_form_required) return true;
  return answered_.load() && accepted_.load();
}

}  // namespace platform::ads::consent
