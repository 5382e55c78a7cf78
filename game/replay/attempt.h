#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "game/progress/stored_keys.h"

namespace inkway {

// One attempt at a level as a player made it: which level, the pointer as the level's fixed
// steps took it (steps counted from the level's build, 1 = the first step after it; canvas
// pixels), the step the finger was lifted on, and how and when it ended. A level's outcome
// depends only on these, so playing the events again on a fresh game gives the same outcome on
// the same step. Stored as one small JSON file (docs/attempt_format.md).
struct Attempt {
  static constexpr int kFormatVersion = 1;
  // Limits a file read from outside must keep to.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxEvents = 20000;
  static constexpr std::int64_t kMaxStep =
      std::int64_t{50} * 60 * 10;  // ten minutes of fixed steps
  static constexpr float kMaxCoordinate = 100000.f;
  static constexpr int kMaxLevel = 100000;
  static constexpr int kMaxLookId = 1000;
  static constexpr std::size_t kMaxBuildChars = 200;

  std::string build;  // the game build that recorded it
  int level = 1;      // the level, or for a bonus level the bonus number
  bool bonus = false;
  // The stored choices the level was dressed with (car, smoke, background), key and id.
  std::vector<std::pair<StoredInt, std::int32_t>> looks;
  std::vector<engine::StepPointerEvent> events;
  std::int64_t release_step = -1;  // the step of the last lift; -1 when there was none
  bool won = false;                // else lost
  std::int64_t steps = 0;          // fixed steps from the build to the outcome
};

// The stored keys an attempt keeps of the player's choices; a file may name no others.
inline constexpr StoredInt kAttemptLookKeys[] = {stored::kCurrentCar, stored::kCurrentSmoke,
                                                 stored::kCurrentBackground};

std::string AttemptToJson(const Attempt& attempt);
// Parses text from outside: anything out of range, out of order or malformed gives nullopt with
// *why naming the field ("events[3][0]: ...").
std::optional<Attempt> AttemptFromJson(const std::string& text, std::string* why);
// Reads a regular file of at most kMaxFileBytes; nullopt with *why ("FILE: ...") otherwise.
std::optional<Attempt> ReadAttemptFile(const std::filesystem::path& file, std::string* why);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteAttemptFile(const std::filesystem::path& file, const Attempt& attempt, std::string* why);

}  // namespace inkway
