/*
 * Plays levels with their stored reference lines and records how each went. CheckLevels scans the
 * level set and loads the lines once, settles targets without an asset or a line before any play,
 * and starts the game only when the first playable target comes up. During a play a LogTrail
 * gathers warnings and errors through a log sink, and they are stored with the outcome.
 */
#include "tools/level/level_check.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "tools/level/level_probe.h"
#include "tools/level/reference_lines.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

// Game seconds a reference line has to win in.
constexpr double kTimeLimit = 20.0;
// A failing level's report keeps the first lines; later ones mostly repeat them.
constexpr std::size_t kMaxLogLines = 8;

// Collects the warnings and errors logged while it lives.
class LogTrail {
 public:
  // The sink keeps a pointer to this object, so the object must not be copied or moved, and the
  // destructor takes the sink out before the members it writes to are gone.
  LogTrail()
      : token_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
          if (level == engine::LogLevel::Info) return;
          // Keeps the list whole if lines are logged from more than one thread.
          std::lock_guard lock(mutex_);
          if (lines_.size() < kMaxLogLines) {
            lines_.push_back(std::string(1, engine::LogLevelLetter(level)) + " " +
                             std::string(text));
          }
        })) {}
  ~LogTrail() { engine::Log::RemoveSink(token_); }
  LogTrail(const LogTrail&) = delete;
  LogTrail& operator=(const LogTrail&) = delete;

  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    // The lines are moved out, so this is for one call at the end of a play.
    return std::move(lines_);
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  // Declared last so that the mutex and the lines already exist when the constructor registers the
  // sink that uses them.
  int token_;
};

}  // namespace

std::vector<LevelTarget> AllLevels(const LevelSet& set) {
  std::vector<LevelTarget> targets;
  for (int n = 1; n <= set.levelCount(); ++n) targets.push_back({n, false});
  for (int n : set.bonusNumbers()) {
    // Bonus numbers without an asset are dropped, while levels 1..N are listed unasked, so a gap
    // among those shows up later as "no asset".
    if (set.Has(n, true)) targets.push_back({n, true});
  }
  return targets;
}

std::string CheckOutcome::ToString() const {
  std::string line = LevelLabel(level.number, level.bonus) + ": ";
  switch (status) {
    case Status::NoAsset:
      return line + "no asset";
    case Status::NoLine:
      return line + "no reference line";
    case Status::Played:
      break;
  }
  std::string outcome = inkway::LevelOutcomeName(play.outcome);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : outcome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", play.seconds_to_outcome);
  line += outcome + " " + seconds + " s";
  // The tilt is shown only for a win that it spoils; exactly 45 degrees still counts as upright.
  // The cast drops the fraction, so 128.7 prints as 128.
  if (play.outcome == inkway::LevelOutcome::Win && worst_tilt > kMaxTilt) {
    line += ", tilted " + std::to_string(static_cast<int>(worst_tilt)) + " degrees";
  }
  return line;
}

std::vector<CheckOutcome> CheckLevels(const fs::path& assets_root,
                                      const std::vector<LevelTarget>& targets,
                                      const std::function<void(const CheckOutcome&)>& each) {
  const fs::path folder = assets_root / "levels";
  const LevelSet set = LevelSet::Scan(folder);
  LevelIssues issues;
  const ReferenceLines lines = LoadReferenceLines(folder / "solutions.json", &issues);
  // Trouble in the lines file does not stop the run; a level whose line is not found ends up as
  // NoLine.
  for (const LevelIssue& issue : issues) engine::Log::Error(issue.ToString());

  std::vector<CheckOutcome> outcomes;
  // One game for the whole table; each play starts over from a fresh game's state.
  std::optional<ProbePlayer> player;
  for (const LevelTarget& target : targets) {
    CheckOutcome outcome;
    outcome.level = target;
    const Line* line = lines.Find(target.number, target.bonus);
    // A missing level would make the game wrap to level 1 and play that instead.
    if (!set.Has(target.number, target.bonus)) {
      outcome.status = CheckOutcome::Status::NoAsset;
    } else if (line == nullptr) {
      outcome.status = CheckOutcome::Status::NoLine;
    } else {
      // Created before the player, so warnings from starting the game land in the first played
      // level's log.
      LogTrail trail;
      // With stop_on_stall off, a play whose cars come to rest runs on to the time limit unless a
      // win or a loss ends it.
      if (!player) player.emplace(assets_root, kTimeLimit, /*stop_on_stall=*/false);
      const ProbePlay play = player->Play(target, *line);
      outcome.play = {play.outcome, play.seconds};
      outcome.worst_tilt = play.worst_tilt;
      outcome.log = trail.Take();
    }
    if (each) each(outcome);
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

}  // namespace tools::level
