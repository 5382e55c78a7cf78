/*
 * Checks level files against the component types, layer names and sound groups of the game itself,
 * which the constructor composes without a window. Validate first checks each level file alone and
 * notes the folders of those named like levels, then scans each noted folder and checks it as a
 * set. The checks append to a shared issue list instead of stopping at the first problem, so the
 * order of the calls is the order of the report. Checks on an asset's content run only once it has
 * loaded.
 */
#include "tools/level/level_validator.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/game_services.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_layers.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/component_type.h"
#include "engine/reflection/type_registry.h"
#include "engine/time/clock.h"
#include "game/world/physics_layers_setup.h"
#include "tools/level/level_bounds.h"
#include "tools/level/level_sameness.h"
#include "tools/level/reference_lines.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

using Severity = LevelIssue::Severity;

// Matching is exact, case included: "Ground" passes and "ground" is an error. A new tag has to be
// added here before levels can use it, and it then shows up in the error message as well.
constexpr std::string_view kKnownTags[] = {
    // What the game reacts to.
    "NORMALCAR", "DESTROYER", "KILLZONE", "Ground", "Human", "Line",
    // Labels only: goals are found through the level's spawn table, not by tag.
    "Untagged", "Goal", "Goal Top", "Goal Bottom"};

constexpr char kSolutionsFile[] = "solutions.json";

// Returns the first component of that type, or null. The pointer leads into the node, so it is
// valid only as long as the asset is.
const engine::PrefabComponent* FindComponent(const engine::PrefabNode& node,
                                             std::string_view type) {
  for (const engine::PrefabComponent& c : node.components) {
    if (c.type->name() == type) return &c;
  }
  return nullptr;
}

std::string KnownTagList() {
  std::string names;
  for (std::string_view tag : kKnownTags) names += (names.empty() ? "" : ", ") + std::string(tag);
  return names;
}

// Slots without a name are skipped, so the message lists just the layers a level object may use.
std::string NamedLayers(const engine::PhysicsLayers& layers) {
  std::string names;
  for (int i = 0; i < engine::PhysicsLayers::kCount; ++i) {
    if (layers.LayerToName(i).empty()) continue;
    names += (names.empty() ? "" : ", ") + layers.LayerToName(i);
  }
  return names;
}

// Tag and layer are tested independently, so one node can yield two issues, each with its own JSON
// path.
void CheckTagsAndLayers(const engine::PrefabAsset& asset, const engine::TypeRegistry& types,
                        const engine::PhysicsLayers& layers, const std::string& file,
                        LevelIssues* issues) {
  const auto tags = KnownTags();
  for (const engine::PrefabNode& node : asset.nodes()) {
    if (std::find(tags.begin(), tags.end(), node.tag) == tags.end()) {
      issues->push_back({Severity::Error, file, node.json_path + "/tag",
                         "unknown tag '" + node.tag + "' (known: " + KnownTagList() + ")"});
    }
    // The loader knows every registry name (UI layers too); a level's objects live in the
    // physics world, so only the layers its setup names mean anything there.
    if (layers.LayerToName(node.layer).empty()) {
      // The registry's name serves the message only. It helps an author who picked a layer that
      // exists but lies outside the physics setup; a number unknown to both is printed without a
      // name.
      const std::string& name = types.LayerName(node.layer);
      issues->push_back({Severity::Error, file, node.json_path + "/layer",
                         "unknown layer " + std::to_string(node.layer) +
                             (name.empty() ? "" : " '" + name + "'") + " (the physics layers are " +
                             NamedLayers(layers) + ")"});
    }
  }
}

// Without a controller there is nothing further to read, so that problem is reported alone. The
// later checks each add their own issues.
void CheckLevelController(const engine::PrefabAsset& asset, const fs::path& path,
                          LevelIssues* issues) {
  const std::string file = path.string();
  const engine::PrefabNode& root = asset.root();
  const engine::PrefabComponent* controller = FindComponent(root, "LevelController");
  if (controller == nullptr) {
    issues->push_back({Severity::Error, file, root.json_path + "/components",
                       "the root object has no LevelController; the game cannot play it"});
    return;
  }
  const nlohmann::json& data = controller->data;
  // The file name says which kind of level this should be, so a file not named like a level skips
  // the comparison.
  if (const auto name = ParseLevelFileName(path)) {
    // A missing or non-boolean field counts as false, and the type is tested first because
    // get<bool>() throws on another type. So bonus_2.json without the field is an error, while
    // level_2.json without it passes.
    const bool marked = data.contains("isLevelBonus") && data["isLevelBonus"].is_boolean() &&
                        data["isLevelBonus"].get<bool>();
    if (marked != name->bonus) {
      issues->push_back({Severity::Error, file, controller->json_path + "/isLevelBonus",
                         name->bonus ? "a bonus level must set isLevelBonus to true"
                                     : "a normal level must not set isLevelBonus"});
    }
  }
  const auto spawns = data.find("spawnControllers");
  if (spawns == data.end() || !spawns->is_array() || spawns->empty()) {
    issues->push_back({Severity::Error, file, controller->json_path + "/spawnControllers",
                       "no spawn entries: the level never spawns a car"});
    return;
  }
  for (std::size_t i = 0; i < spawns->size(); ++i) {
    const nlohmann::json& entry = (*spawns)[i];
    for (const char* key : {"goal", "spawn"}) {
      // On an entry that is not an object, find() returns end(), so a stray number in the array is
      // reported as lacking both keys instead of throwing. The index in the path counts from 0: an
      // empty goal in the second entry is reported under "/spawnControllers/1".
      const auto it = entry.find(key);
      if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        issues->push_back({Severity::Error, file,
                           controller->json_path + "/spawnControllers/" + std::to_string(i),
                           std::string("the spawn entry has no ") + key});
      }
    }
  }
}

// Fields of level components that name a sound group the game plays.
constexpr std::string_view kSoundFields[] = {"explosiveSFX"};

void CheckSoundNames(const engine::PrefabAsset& asset, const engine::AudioManager& sounds,
                     const std::string& file, LevelIssues* issues) {
  for (const engine::PrefabNode& node : asset.nodes()) {
    for (const engine::PrefabComponent& c : node.components) {
      for (std::string_view field : kSoundFields) {
        const auto it = c.data.find(std::string(field));
        // An absent, non-string or empty field names no sound and is passed over; only a name that
        // matches no group is an error.
        if (it == c.data.end() || !it->is_string() || it->get<std::string>().empty()) continue;
        if (sounds.HasGroup(it->get<std::string>())) continue;
        issues->push_back({Severity::Error, file, c.json_path + "/" + std::string(field),
                           "no sound group named '" + it->get<std::string>() + "'"});
      }
    }
  }
}

// Compares levels and reference lines in both directions: levels lacking a line, then lines
// lacking a level. Mismatches are warnings, so they do not fail a run by themselves.
void CheckReferenceLines(const LevelSet& set, LevelIssues* issues) {
  const fs::path solutions = set.folder() / kSolutionsFile;
  std::error_code ec;
  // The overload taking an error code returns false on a file system error instead of throwing.
  // Returning here gives one warning for the folder rather than one for each level.
  if (!fs::is_regular_file(solutions, ec)) {
    issues->push_back({Severity::Warning, solutions.string(), "/",
                       "missing: no level has a reference line to check it with"});
    return;
  }
  const ReferenceLines lines = LoadReferenceLines(solutions, issues);
  const std::string file = solutions.string();
  for (int n = 1; n <= set.levelCount(); ++n) {
    if (lines.Find(n, false) == nullptr) {
      issues->push_back({Severity::Warning, file, "/levels",
                         "level " + std::to_string(n) + " has no reference line"});
    }
  }
  for (int n : set.bonusNumbers()) {
    if (lines.Find(n, true) == nullptr) {
      issues->push_back({Severity::Warning, file, "/bonus",
                         "bonus level " + std::to_string(n) + " has no reference line"});
    }
  }
  // The reverse direction: a line stored for level 12 when the set has no such level is reported
  // at "/levels/12".
  for (const auto& [series, is_bonus] : {std::pair{&lines.levels, false}, {&lines.bonus, true}}) {
    for (const auto& [n, line] : *series) {
      if (!set.Has(n, is_bonus)) {
        issues->push_back(
            {Severity::Warning, file,
             std::string(is_bonus ? "/bonus/" : "/levels/") + std::to_string(n),
             "a reference line for " + LevelLabel(n, is_bonus) + ", which has no asset"});
      }
    }
  }
}

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const std::string_view> KnownTags() {
  return kKnownTags;
}

// Members are built in the order the header declares them, which matters here: the engine is
// constructed on the clock, and `game_` points at services added to that engine without owning
// them. Destruction runs in reverse, so the engine goes before its clock.
LevelValidator::LevelValidator()
    : clock_(std::make_unique<engine::ManualClock>()),
      engine_(std::make_unique<engine::Engine>(*clock_)),
      game_(&inkway::AddGameServices(*engine_)),
      layers_(std::make_unique<engine::PhysicsLayers>()) {
  // The composed world's table also holds the prefab-only layer names the registry copied in;
  // the one kept here is the physics setup's own, the layers a level object can live in.
  inkway::ConfigurePhysicsLayers(*layers_);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
LevelValidator::~LevelValidator() = default;

const engine::TypeRegistry& LevelValidator::types() const {
  return game_->types;
}

LevelIssues LevelValidator::ValidateLevelFile(const fs::path& file) const {
  LevelIssues issues;
  const engine::PrefabLoader loader(game_->types);
  const engine::PrefabLoadResult loaded = loader.LoadFile(file);
  for (const engine::LoadError& e : loaded.errors) {
    issues.push_back({Severity::Error, e.file, e.path.empty() ? "/" : e.path, e.message});
  }
  // The checks below dereference the asset, so they need a successful load. A file that fails to
  // load shows only its loader errors until those are fixed.
  if (!loaded.ok()) return issues;
  CheckTagsAndLayers(*loaded.asset, game_->types, *layers_, file.string(), &issues);
  CheckLevelController(*loaded.asset, file, &issues);
  CheckSoundNames(*loaded.asset, game_->audio, file.string(), &issues);
  CheckPlayArea(*loaded.asset, layers_->NameToLayer("NoDraw"), file.string(), &issues);
  return issues;
}

LevelIssues LevelValidator::ValidateLevelSet(const LevelSet& set) const {
  LevelIssues issues;
  const int count = set.levelCount();
  // A missing bonus asset is an error filed under the first level that reaches it, since the bonus
  // level has no file of its own to blame.
  for (int bonus : set.ReachableBonusNumbers()) {
    if (set.Has(bonus, true)) continue;
    const int from = LevelSet::FirstLevelReaching(bonus);
    issues.push_back({Severity::Error, set.LevelFile(from, false).string(), "/",
                      "bonus level " + std::to_string(bonus) + " is reachable from level " +
                          std::to_string(from) + " but has no asset (expected " +
                          set.LevelFile(bonus, true).string() + ")"});
  }
  // The count stops at the first gap. With levels 1, 2 and 4 it is 2, and level 4 is reported as
  // never reached because level 3 has no asset.
  for (int n : set.levelNumbers()) {
    if (n <= count) continue;
    issues.push_back({Severity::Error, set.LevelFile(n, false).string(), "/",
                      "level " + std::to_string(n) + " is never reached: level " +
                          std::to_string(count + 1) + " has no asset, so the series ends at " +
                          "level " + std::to_string(count)});
  }
  const std::vector<int> reachable = set.ReachableBonusNumbers();
  // The opposite case, a bonus asset that no level leads to, is only a warning.
  for (int n : set.bonusNumbers()) {
    if (std::find(reachable.begin(), reachable.end(), n) != reachable.end()) continue;
    issues.push_back({Severity::Warning, set.LevelFile(n, true).string(), "/",
                      "bonus level " + std::to_string(n) + " is never offered: it needs level " +
                          std::to_string(LevelSet::FirstLevelReaching(n))});
  }
  CheckReferenceLines(set, &issues);
  CheckSetSameness(set, &issues);
  return issues;
}

void LevelValidator::CheckSetSameness(const LevelSet& set, LevelIssues* issues) const {
  const fs::path solutions = set.folder() / kSolutionsFile;
  // CheckReferenceLines has already reported the problems in this file, so those found by this
  // second read are collected here and dropped.
  LevelIssues reported_elsewhere;
  std::error_code ec;
  const ReferenceLines lines = fs::is_regular_file(solutions, ec)
                                   ? LoadReferenceLines(solutions, &reported_elsewhere)
                                   : ReferenceLines{};
  const engine::PrefabLoader loader(types());
  std::vector<LevelLook> looks;
  // Adds one level to the comparison. A level without a reference line still takes part, with null
  // in place of the line, so its layout is compared all the same.
  auto look_at = [&](int n, bool bonus) {
    const fs::path file = set.LevelFile(n, bonus);
    const engine::PrefabLoadResult loaded = loader.LoadFile(file);
    if (!loaded.ok()) return;  // its own errors are reported with the file
    looks.push_back({n, bonus, file.string(), ReadLayout(*loaded.asset), lines.Find(n, bonus)});
  };
  for (int n = 1; n <= set.levelCount(); ++n) look_at(n, false);
  for (int n : set.bonusNumbers()) look_at(n, true);
  CheckSameness(looks, solutions.string(), issues);
}

LevelIssues LevelValidator::Validate(const std::vector<fs::path>& files) const {
  LevelIssues issues;
  // Being a set, it has each folder checked once however many of its levels were passed.
  std::set<fs::path> set_folders;
  std::vector<fs::path> solutions;
  for (const fs::path& file : files) {
    // A bare file name has an empty parent path; "." makes the scan look in the current directory.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Set aside because whether this file gets read with its set is known only after all files
    // have been seen.
    if (file.filename() == kSolutionsFile) {
      solutions.push_back(file);
      continue;
    }
    LevelIssues found = ValidateLevelFile(file);
    issues.insert(issues.end(), found.begin(), found.end());
    if (ParseLevelFileName(file)) set_folders.insert(folder);
  }
  // The scan covers the whole folder, so naming a single level also brings in the checks of
  // numbering, reference lines and sameness for its neighbours.
  for (const fs::path& folder : set_folders) {
    LevelIssues found = ValidateLevelSet(LevelSet::Scan(folder));
    issues.insert(issues.end(), found.begin(), found.end());
  }
  // Reference lines outside any checked set are still read for their own format.
  for (const fs::path& file : solutions) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // In a checked folder the set check has read this file already, and loading it again would
    // repeat its issues. The lines returned are not needed here.
    if (set_folders.count(folder) == 0) LoadReferenceLines(file, &issues);
  }
  return issues;
}

}  // namespace tools::level
