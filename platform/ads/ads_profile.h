#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

inline constexpr char kAdsProfileFileName[] = "ads_profile.json";

// How the simulated ad networks behave. Rates are probabilities in [0, 1] drawn from the
// networks' own seeded generator, so a run with the same requests sees the same answers.
struct AdsProfile {
  std::string name = "realistic";
  double fill_rate = 0.9;          // a fullscreen load returns an ad
  double banner_fill_rate = 0.95;  // a banner or MREC load returns an ad
  double min_latency_s = 0.3;      // load answers arrive after a latency in this range
  double max_latency_s = 1.5;
  double show_failure_rate = 0.03;     // a show of a loaded ad fails
  double duplicate_callback_rate = 0;  // an event is delivered twice
  double reward_after_close_rate = 0;  // the reward arrives after the close event
  double never_answer_rate = 0;        // a load never answers
  double ad_seconds = 5;               // countdown before a fullscreen ad can be closed
  double reward_seconds = 8;           // viewing time that earns a rewarded ad's reward
  double auto_close_seconds = 9;       // headless runs close a fullscreen ad after this long
  bool consent_form_required = false;  // the consent SDK asks for a form
  double consent_error_rate = 0;       // a consent update or form answers with an error
  std::int64_t paid_micros = 1500;     // revenue of one impression, in micro-units
  std::uint64_t seed = 1;
};

// The profiles `--ads` names; nullopt for an unknown name.
std::optional<AdsProfile> AdsProfileByName(std::string_view name);
// Applies the overrides of an ads_profile.json text: {"profile": NAME, field: value, ...}.
// Bad JSON, an unknown field or a value of the wrong type is a warning and is skipped.
AdsProfile ApplyAdsProfileOverrides(AdsProfile profile, std::string_view text);
// The named profile with the overrides of `data_dir`/ads_profile.json applied when the file
// exists. A "profile" field in the file picks the base profile unless `name` was given.
AdsProfile LoadAdsProfile(const std::filesystem::path& data_dir,
                          std::optional<std::string> name = std::nullopt);

}  // namespace platform::ads
