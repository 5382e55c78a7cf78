#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tools/level/level_issue.h"
#include "tools/level/level_set.h"

namespace engine {
class Engine;
class ManualClock;
class PhysicsLayers;
class TypeRegistry;
}  // namespace engine

namespace inkway {
struct GameServices;
}  // namespace inkway

namespace tools::level {

// Tags a level object may carry: those the game's cars, stick figures and traps react to
// ("KILLZONE", "Ground", ...), plus the labels authors give objects nothing reacts to
// ("Untagged" and the goal flags). Anything else is most likely a misspelt reaction tag,
// which would silently make a trap harmless.
std::span<const std::string_view> KnownTags();

// Checks level files the way the game will load them, and the level set they belong to.
// Per file: the prefab loader with the engine and game component types and the physics layer
// names (malformed JSON, unknown components or fields, wrong value types, dangling
// references), known tags and layers, a LevelController on the root that knows whether it is a
// bonus level and spawns at least one car, sound fields that name a registered group, and
// everything the player must see inside the play area (see CheckPlayArea). Per folder of level
// files: every level from 1 on without a gap, an asset for every bonus number the levels reach, and
// a reference line in solutions.json for each level (a warning when one is missing), and no two
// levels with the same layout or the same reference line.
class LevelValidator {
 public:
  LevelValidator();
  ~LevelValidator();
  LevelValidator(const LevelValidator&) = delete;
  LevelValidator& operator=(const LevelValidator&) = delete;

  // Every file, then the set of each folder holding a level_<n>.json or bonus_<n>.json among
  // them. A solutions.json given is read as reference lines.
  LevelIssues Validate(const std::vector<std::filesystem::path>& files) const;
  LevelIssues ValidateLevelFile(const std::filesystem::path& file) const;
  LevelIssues ValidateLevelSet(const LevelSet& set) const;

  const engine::TypeRegistry& types() const;

 private:
  // No two levels of the set share a layout or a reference line (see CheckSameness).
  void CheckSetSameness(const LevelSet& set, LevelIssues* issues) const;

  // A headless game composed as the app composes it: its component types and sound groups.
  std::unique_ptr<engine::ManualClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
  const inkway::GameServices* game_;
  std::unique_ptr<engine::PhysicsLayers> layers_;  // as the physics layer setup names them
};

}  // namespace tools::level
