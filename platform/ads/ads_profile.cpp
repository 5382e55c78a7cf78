/*
 * Builds the settings of the simulated networks from a named base profile and an optional JSON
 * file. LoadAdsProfile reads the file, settles the base name, gets the base from AdsProfileByName
 * and passes it with the same text to ApplyAdsProfileOverrides, which changes single fields. Bad
 * input leads to a warning and a usable profile rather than a failure: a bad field keeps its base
 * value, and an unknown name falls back to "realistic".
 */
#include "platform/ads/ads_profile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace platform::ads {
namespace {

constexpr std::uintmax_t kMaxProfileBytes = std::uintmax_t{64} * 1024;

void Warn(const std::string& what) {
  engine::Log::Warning(std::string(kAdsProfileFileName) + ": " + what);
}

// Writes `out` only when the value is accepted, so a rejected rate leaves the base profile's
// number in place.
bool ReadRate(const nlohmann::json& value, double* out) {
  if (!value.is_number()) return false;
  const double rate = value.get<double>();
  if (rate < 0 || rate > 1) return false;
  *out = rate;
  return true;
}

bool ReadSeconds(const nlohmann::json& value, double* out) {
  if (!value.is_number() || value.get<double>() < 0) return false;
  *out = value.get<double>();
  return true;
}

}  // namespace

// Starts from the struct's defaults, which are the "realistic" profile, and changes only what a
// name needs; "no-fill" thus keeps the default latencies of 0.3 to 1.5 s.
std::optional<AdsProfile> AdsProfileByName(std::string_view name) {
  AdsProfile p;
  p.name = std::string(name);
  if (name == "realistic") return p;
  if (name == "always-fill") {
    p.fill_rate = 1;
    p.banner_fill_rate = 1;
    p.show_failure_rate = 0;
    p.min_latency_s = 0.1;
    p.max_latency_s = 0.2;
    return p;
  }
  if (name == "no-fill") {
    p.fill_rate = 0;
    p.banner_fill_rate = 0;
    return p;
  }
  if (name == "flaky") {
    p.fill_rate = 0.7;
    p.banner_fill_rate = 0.6;
    p.show_failure_rate = 0.2;
    p.duplicate_callback_rate = 0.25;
    p.reward_after_close_rate = 0.3;
    p.never_answer_rate = 0.1;
    p.consent_error_rate = 0.3;
    p.min_latency_s = 0.05;
    p.max_latency_s = 3;
    return p;
  }
  return std::nullopt;
}

AdsProfile ApplyAdsProfileOverrides(AdsProfile profile, std::string_view text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Warn("not a JSON object; the ad networks keep the profile \"" + profile.name + "\"");
    return profile;
  }
  // The targets point into the by-value `profile`, so a reader that accepts a value edits the copy
  // returned below.
  const std::pair<const char*, double*> rates[] = {
      {"fill_rate", &profile.fill_rate},
      {"banner_fill_rate", &profile.banner_fill_rate},
      {"show_failure_rate", &profile.show_failure_rate},
      {"duplicate_callback_rate", &profile.duplicate_callback_rate},
      {"reward_after_close_rate", &profile.reward_after_close_rate},
      {"never_answer_rate", &profile.never_answer_rate},
      {"consent_error_rate", &profile.consent_error_rate}};
  const std::pair<const char*, double*> seconds[] = {
      {"min_latency_s", &profile.min_latency_s},
      {"max_latency_s", &profile.max_latency_s},
      {"ad_seconds", &profile.ad_seconds},
      {"reward_seconds", &profile.reward_seconds},
      {"auto_close_seconds", &profile.auto_close_seconds}};
  for (const auto& [key, value] : doc.items()) {
    bool known = false, valid = false;
    for (const auto& [name, target] : rates) {
      if (key == name) known = true, valid = ReadRate(value, target);
    }
    for (const auto& [name, target] : seconds) {
      if (key == name) known = true, valid = ReadSeconds(value, target);
    }
    if (key == "profile") {
      known = valid = value.is_string();  // chosen by LoadAdsProfile
    } else if (key == "consent_form_required") {
      known = true;
      if ((valid = value.is_boolean())) profile.consent_form_required = value.get<bool>();
    } else if (key == "paid_micros") {
      known = true;
      if ((valid = value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        profile.paid_micros = value.get<std::int64_t>();
      }
    } else if (key == "seed") {
      known = true;
      // A non-negative integer literal parses as unsigned, so 7 is taken while -7 and 7.5 are
      // rejected.
      if ((valid = value.is_number_unsigned())) profile.seed = value.get<std::uint64_t>();
    }
    if (!known) {
      Warn("unknown field /" + key + "; ignored");
    } else if (!valid) {
      Warn("/" + key + " has a value out of range or of the wrong type; ignored");
    }
  }
  // Done after the loop because the fields may come in any order. A file that sets only
  // min_latency_s to 2 over a maximum of 1.5 gets 2 for both.
  if (profile.max_latency_s < profile.min_latency_s) profile.max_latency_s = profile.min_latency_s;
  return profile;
}

AdsProfile LoadAdsProfile(const std::filesystem::path& data_dir, std::optional<std::string> name) {
  std::string text;
  if (!data_dir.empty()) {
    const std::filesystem::path path = data_dir / kAdsProfileFileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      // The size is checked before reading, and a failed query sets `ec`, so it counts as
      // unreadable.
      if (std::filesystem::file_size(path, ec) > kMaxProfileBytes || ec) {
        Warn("too large or unreadable; ignored");
      } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
      }
    }
  }
  // A name from the caller wins over the file's. Text that does not parse is passed over here and
  // warned about in ApplyAdsProfileOverrides.
  if (!name && !text.empty()) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("profile") && doc["profile"].is_string()) {
      name = doc["profile"].get<std::string>();
    }
  }
  std::optional<AdsProfile> base = AdsProfileByName(name.value_or("realistic"));
  if (!base) {
    // `name` is set here, since the default "realistic" is always found.
    Warn("unknown profile \"" + *name + "\"; using \"realistic\"");
    base = AdsProfileByName("realistic");
  }
  return text.empty() ? *base : ApplyAdsProfileOverrides(*base, text);
}

}  // namespace platform::ads
