/*
 * Reads the JSON rule tables and applies them to addresses. Parse fills local lists and replaces
 * the members only once the whole document is accepted, so a failed call leaves earlier rules in
 * place. Map relies on the prefix order that Parse sets up, and before a successful Parse it finds
 * no rule.
 */
#include "engine/assets/addressable_catalogue.h"
#include "engine/core/json_nesting.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A missing key succeeds as an empty table. On failure `out` may hold the pairs read before the
// bad one, so the caller has to drop it.
bool ReadStringMap(const nlohmann::json& doc, const char* key,
                   std::vector<std::pair<std::string, std::string>>* out, std::string* why) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_object()) {
    *why = std::string("'") + key + "' must be an object of strings";
    return false;
  }
  for (auto e = it->begin(); e != it->end(); ++e) {
    // An empty key is refused because, as a prefix or extension, it would match everything.
    if (!e.value().is_string() || e.key().empty()) {
      *why = std::string("'") + key + "/" + e.key() + "' must be a string";
      return false;
    }
    out->emplace_back(e.key(), e.value().get<std::string>());
  }
  return true;
}

}  // namespace

bool AddressableCatalogue::Parse(std::string_view text, std::string* why) {
  if (auto nesting = JsonNestingError(text)) {
    *why = *nesting;
    return false;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "addresses" && it.key() != "prefixes" && it.key() != "extensions") {
      *why = "unknown field '" + it.key() + "'";
      return false;
    }
  }
  std::vector<std::pair<std::string, std::string>> exact;
  std::vector<std::pair<std::string, std::string>> prefixes;
  std::vector<std::pair<std::string, std::string>> extensions;
  if (!ReadStringMap(doc, "addresses", &exact, why) ||
      !ReadStringMap(doc, "prefixes", &prefixes, why) ||
      !ReadStringMap(doc, "extensions", &extensions, why)) {
    return false;
  }
  exact_ = {exact.begin(), exact.end()};
  // Longest first lets Map stop at the first match: "Assets/UI/" is tried before "Assets/".
  std::stable_sort(prefixes.begin(), prefixes.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  prefixes_ = std::move(prefixes);
  extensions_ = std::move(extensions);
  return true;
}

std::optional<std::string> AddressableCatalogue::Map(std::string_view address) const {
  if (auto it = exact_.find(address); it != exact_.end()) return it->second;
  for (const auto& [prefix, folder] : prefixes_) {
    if (!address.starts_with(prefix)) continue;
    std::string rest(address.substr(prefix.size()));
    // An address equal to its prefix names no asset, and shorter prefixes are not tried after it.
    if (rest.empty()) return std::nullopt;
    // At most one ending is renamed: "12.prefab" becomes "12.json" under a ".prefab" to ".json"
    // rule, and a rest that matches none is kept unchanged.
    for (const auto& [from, to] : extensions_) {
      if (rest.ends_with(from)) {
        rest = rest.substr(0, rest.size() - from.size()) + to;
        break;
      }
    }
    return folder + rest;
  }
  return std::nullopt;
}

}  // namespace engine
