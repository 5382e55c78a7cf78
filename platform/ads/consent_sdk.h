#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace platform::ads {

class AdSimulation;

// Stand-in for the consent SDK both networks rely on: refresh the user's consent information,
// then load and show the consent form when the user's situation requires one. Answers arrive
// through the simulation's callback queue; the form waits on the ad stage for the player.
namespace consent {

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};
struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};
using Answer = std::function<void(std::optional<FormError>)>;

class ConsentSdk {
 public:
  explicit ConsentSdk(AdSimulation& sim) : sim_(sim) {}

  void Update(const ConsentRequestParameters& parameters, Answer on_updated);
  void LoadAndShowConsentFormIfRequired(Answer on_dismissed);

  // True once the user agreed, or when the user's situation requires no form.
  bool ConsentGiven() const;
  int update_requests() const { return update_requests_.load(); }
  int forms_shown() const { return forms_shown_.load(); }

 private:
  AdSimulation& sim_;
  std::atomic<int> update_requests_{0};
  std::atomic<int> forms_shown_{0};
  std::atomic<bool> answered_{false};
  std::atomic<bool> accepted_{false};
};

}  // namespace consent
}  // namespace platform::ads
