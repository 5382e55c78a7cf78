/*
 * Stores scenarios in a vector kept in name order, so lookup and listing work straight from it.
 */
#include "app/sandbox_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace inkway {

bool SandboxRegistry::RegisterSandbox(std::string name, std::string description, Builder builder) {
  if (name.empty() || name == "list" || !builder) {
    engine::Log::Error("Sandbox '" + name +
                       "' refused: it needs a name other than 'list' and a "
                       "builder");
    return false;
  }
  // Names stay unique because duplicates are refused before the insert.
  if (Find(name) != nullptr) {
    engine::Log::Error("Sandbox '" + name + "' is already registered");
    return false;
  }
  // The place is found while name is still intact, before the move below. "ads_consent" goes
  // between "ads_banner" and "ads_mrec".
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, const std::string& n) { return e.name < n; });
  entries_.insert(at, Entry{std::move(name), std::move(description), std::move(builder)});
  return true;
}

// The pointer refers into entries_, so a later registration can invalidate it.
const SandboxRegistry::Entry* SandboxRegistry::Find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::string SandboxRegistry::Listing() const {
  if (entries_.empty()) return "No sandbox scenarios are registered.\n";
  std::size_t width = 0;
  for (const Entry& e : entries_) width = std::max(width, e.name.size());
  std::string out;
  for (const Entry& e : entries_) {
    // Pads to the longest name plus two: with a width of 16, "ads_mrec" gets 10 spaces.
    out += e.name + std::string(width - e.name.size() + 2, ' ') + e.description + "\n";
  }
  return out;
}

}  // namespace inkway
