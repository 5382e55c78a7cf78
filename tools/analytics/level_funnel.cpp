/*
 * Adds up level events per level. A table gives for each event name the parameter that holds the
 * level number, the map it belongs to and the counter it raises. Other events and damaged ones are
 * passed over, while a level event without an integer level leaves a line in `skipped`.
 */
#include "tools/analytics/level_funnel.h"

#include <optional>

namespace tools::analytics {
namespace {

enum class Step { kStart, kPass, kFail };

struct EventKind {
  const char* name;
  const char* level_param;
  bool bonus;
  Step step;
};

// The game's wire names for level moments.
constexpr EventKind kKinds[] = {
    {"level_start", "level", false, Step::kStart},
    {"level_passed", "level", false, Step::kPass},
    {"level_failed", "level", false, Step::kFail},
    {"level_bonus_start", "level_bonus", true, Step::kStart},
    {"level_bonus_passed", "level_bonus", true, Step::kPass},
    {"level_bonus_failed", "level_bonus", true, Step::kFail},
};

// Returns the first match, or null if there is none. The pointer leads into `event` and is valid
// only as long as its params stay unchanged.
const nlohmann::json* Param(const StoredEvent& event, const char* name) {
  for (const auto& [key, value] : event.params) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace

LevelFunnel BuildLevelFunnel(const std::vector<StoredEvent>& events) {
  LevelFunnel funnel;
  for (const StoredEvent& event : events) {
    const EventKind* kind = nullptr;
    for (const EventKind& k : kKinds) {
      if (event.name == k.name) kind = &k;
    }
    if (kind == nullptr || !event.damage.empty()) continue;  // damage is reported by the reader
    const nlohmann::json* level = Param(event, kind->level_param);
    if (level == nullptr || !level->is_number_integer()) {
      funnel.skipped.push_back("event #" + std::to_string(event.id) + " (" + event.name +
                               ") has no integer \"" + kind->level_param + "\"; not counted");
      continue;
    }
    // The lookup creates a zeroed entry, so a level with only a fail still gets a row, with 0
    // starts.
    LevelCounts& counts =
        (kind->bonus ? funnel.bonus_levels : funnel.levels)[level->get<std::int64_t>()];
    switch (kind->step) {
      case Step::kStart: {
        const nlohmann::json* restart = Param(event, "restart");
        // Only the text "True" marks a restart; a missing parameter, "true" or a number counts as
        // a start.
        if (restart != nullptr && restart->is_string() &&
            restart->get_ref<const std::string&>() == "True") {
          ++counts.restarts;
        } else {
          ++counts.starts;
        }
        break;
      }
      case Step::kPass:
        ++counts.passes;
        break;
      case Step::kFail:
        ++counts.fails;
        break;
    }
  }
  return funnel;
}

}  // namespace tools::analytics
