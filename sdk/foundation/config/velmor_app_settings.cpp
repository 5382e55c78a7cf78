/*
 * Turns the JSON text of the settings asset into a VelmorAppSettings, refusing the whole text at
 * the first problem. FromJson checks nesting, syntax and the top-level shape, then looks up each
 * key in kFields and lets Assign write the value through the member pointer found there. The work
 * happens on a local struct, so a caller gets either a complete result or none. The only shared
 * data is the constant table, so one call leaves nothing behind for the next.
 */
#include "sdk/foundation/config/velmor_app_settings.h"

#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/json_nesting.h"
#include "sdk/foundation/velmor_constants.h"

namespace VelmorFoundation::Config {
namespace {

using S = VelmorAppSettings;
using Member = std::variant<std::string S::*, std::vector<std::string> S::*, bool S::*>;

// Pairs a JSON key with the struct member it fills. The variant's active alternative doubles as
// the expected JSON type. A member added to the struct needs a row in the table too, or an asset
// that sets it fails as an unknown field.
struct FieldEntry {
  const char* name;
  Member member;
};

// One row per field, so reading needs no code per identifier.
const FieldEntry kFields[] = {
    {"AndroidAdjustToken", &S::AndroidAdjustToken},
    {"AndroidWillShowInterstitialEventToken", &S::AndroidWillShowInterstitialEventToken},
    {"AndroidWillShowRewardedEventToken", &S::AndroidWillShowRewardedEventToken},
    {"IOSAdjustToken", &S::IOSAdjustToken},
    {"IOSWillShowInterstitialEventToken", &S::IOSWillShowInterstitialEventToken},
    {"IOSWillShowRewardedEventToken", &S::IOSWillShowRewardedEventToken},
    {"AppsFlyerDevKey", &S::AppsFlyerDevKey},
    {"AppleAppId", &S::AppleAppId},
    {"AndroidAdmobAppOpenId", &S::AndroidAdmobAppOpenId},
    {"AndroidAdmobAppOpenWaterFall", &S::AndroidAdmobAppOpenWaterFall},
    {"AndroidAdmobBannerId", &S::AndroidAdmobBannerId},
    {"AndroidAdmobInterstitialId", &S::AndroidAdmobInterstitialId},
    {"AndroidAdmobRewardedId", &S::AndroidAdmobRewardedId},
    {"AndroidAdmobRewardedInterstitialId", &S::AndroidAdmobRewardedInterstitialId},
    {"AndroidMrecBannerId", &S::AndroidMrecBannerId},
    {"AndroidAdmobNativeId", &S::AndroidAdmobNativeId},
    {"IOSAdmobAppOpenId", &S::IOSAdmobAppOpenId},
    {"IOSAdmobAppOpenWaterFall", &S::IOSAdmobAppOpenWaterFall},
    {"IOSAdmobBannerId", &S::IOSAdmobBannerId},
    {"IOSAdmobInterstitialId", &S::IOSAdmobInterstitialId},
    {"IOSAdmobRewardedId", &S::IOSAdmobRewardedId},
    {"IOSAdmobRewardedInterstitialId", &S::IOSAdmobRewardedInterstitialId},
    {"IOSMrecBannerId", &S::IOSMrecBannerId},
    {"IOSAdmobNativeId", &S::IOSAdmobNativeId},
    {"MaxSdkKey", &S::MaxSdkKey},
    {"AndroidMaxBannerAdUnit", &S::AndroidMaxBannerAdUnit},
    {"AndroidMaxInterstitialAdUnit", &S::AndroidMaxInterstitialAdUnit},
    {"AndroidMaxRewardedAdUnit", &S::AndroidMaxRewardedAdUnit},
    {"AndroidMaxMrecAdUnit", &S::AndroidMaxMrecAdUnit},
    {"IOSMaxBannerAdUnit", &S::IOSMaxBannerAdUnit},
    {"IOSMaxInterstitialAdUnit", &S::IOSMaxInterstitialAdUnit},
    {"IOSMaxRewardedAdUnit", &S::IOSMaxRewardedAdUnit},
    {"IOSMaxMrecAdUnit", &S::IOSMaxMrecAdUnit},
    {"AndroidIronSourceDevKey", &S::AndroidIronSourceDevKey},
    {"IOSIronSourceDevKey", &S::IOSIronSourceDevKey},
    {"AndroidHuaweiBannerAdUnit", &S::AndroidHuaweiBannerAdUnit},
    {"AndroidHuaweiInterstitialAdUnit", &S::AndroidHuaweiInterstitialAdUnit},
    {"AndroidHuaweiRewardedAdUnit", &S::AndroidHuaweiRewardedAdUnit},
    {"AndroidHuaweiRewardedInterstitialAdUnit", &S::AndroidHuaweiRewardedInterstitialAdUnit},
    {"AndroidAPSAppId", &S::AndroidAPSAppId},
    {"AndroidAPSBannerSlotId", &S::AndroidAPSBannerSlotId},
    {"AndroidAPSInterstitialSlotId", &S::AndroidAPSInterstitialSlotId},
    {"IOSAPSAppId", &S::IOSAPSAppId},
    {"IOSAPSBannerSlotId", &S::IOSAPSBannerSlotId},
    {"IOSAPSInterstitialSlotId", &S::IOSAPSInterstitialSlotId},
    {"AdaptiveBannerEnabled", &S::AdaptiveBannerEnabled},
};

// Linear search with an exact, case-sensitive match: "maxSdkKey" does not find "MaxSdkKey". The
// result points into the static table and so stays valid; null means that no row has the name.
const FieldEntry* FindField(const std::string& name) {
  for (const FieldEntry& f : kFields) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// Stores `value` into the field; false when its JSON type does not fit.
bool Assign(S& out, const Member& member, const nlohmann::json& value) {
  // get_if gives null when another alternative is active, so the branches work as a type switch,
  // with bool as the case left over at the end.
  if (auto* str = std::get_if<std::string S::*>(&member)) {
    // No conversion is tried: AppleAppId given as the number 123 fails, while "123" in quotes is
    // stored.
    if (!value.is_string()) return false;
    out.*(*str) = value.get<std::string>();
    return true;
  }
  if (auto* list = std::get_if<std::vector<std::string> S::*>(&member)) {
    if (!value.is_array()) return false;
    // Items are gathered aside so that a bad one leaves the field untouched: ["a", 5] returns
    // false without storing "a". An empty array is accepted and gives an empty list.
    std::vector<std::string> items;
    for (const auto& item : value) {
      if (!item.is_string()) return false;
      items.push_back(item.get<std::string>());
    }
    out.*(*list) = std::move(items);
    return true;
  }
  if (!value.is_boolean()) return false;
  out.*std::get<bool S::*>(member) = value.get<bool>();
  return true;
}

}  // namespace

// Built during static initialization, so initializers of statics in other source files must not
// count on it being filled yet.
const std::string VelmorAppSettings::VELMOR_CONFIGURATION_ASSET_PATH =
    std::string(VelmorConstants::VELMOR_RESOURCES_PATH) + "/VelmorAppSettings.asset";

std::optional<VelmorAppSettings> VelmorAppSettings::FromJson(std::string_view text,
                                                             std::string* error) {
  // Runs before the parser, so text refused for its nesting is never parsed. As with the other
  // failures, a null `error` just drops the message.
  if (auto nesting = engine::JsonNestingError(text)) {
    if (error) *error = *nesting;
    return std::nullopt;
  }
  // With exceptions off, bad syntax yields a discarded value instead of a throw, which the next
  // check turns into an error.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  // Valid JSON such as [] or 3 gets this far and is refused here, while {} passes and returns the
  // struct's defaults.
  if (!doc.is_object()) {
    if (error) *error = "the top level is not an object";
    return std::nullopt;
  }
  VelmorAppSettings settings;
  for (const auto& [name, value] : doc.items()) {
    const FieldEntry* field = FindField(name);
    if (field == nullptr) {
      if (error) *error = "/" + name + ": unknown field";
      return std::nullopt;
    }
    if (!Assign(settings, field->member, value)) {
      if (error) *error = "/" + name + ": wrong type";
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace VelmorFoundation::Config
