#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/level_player.h"
#include "tools/level/level_check.h"
#include "tools/level/probe_lines.h"

namespace tools::level {

// One line played on a level, as a player would judge it.
struct ProbePlay {
  inkway::LevelOutcome outcome = inkway::LevelOutcome::Timeout;
  int cars = 0;       // player cars of the level
  int cars_home = 0;  // of them, those that reached their flag
  // The largest tilt, in degrees from level, of a car as it reached its flag.
  float worst_tilt = 0.f;
  // Game seconds from the first point drawn to the outcome (to the stop on a timeout).
  double seconds = 0.0;
};

// Plays lines on levels headless on the real game, each from a fresh game's state (one game
// started once, every play after the first starting over in it), stopping a play as
// soon as its outcome is known: a car destroyed or a figure hit loses and, when `stop_on_stall`,
// every car still for a while with flags left to reach is a stall (a timeout).
class ProbePlayer {
 public:
  ProbePlayer(const std::filesystem::path& assets_root, double time_limit,
              bool stop_on_stall = true);

  // The cars and flags of the level as it waits for a line; nothing when it cannot be built.
  std::optional<LevelLayout> Layout(const LevelTarget& level);
  ProbePlay Play(const LevelTarget& level, const Line& line);

 private:
  bool Build(const LevelTarget& level);

  inkway::LevelPlayer player_;
  double time_limit_;
  bool stop_on_stall_;
};

// The no-thought battery on one level.
struct LevelProbe {
  LevelTarget level;
  bool played = false;
  int lines = 0;
  std::vector<std::string> winning;  // names of the battery lines that won
  int cars = 0;
  int far_dot_home = 0;  // cars that reached their flag with only a dot far from them all
};

// Perturbed reference lines on one level.
struct LevelDifficulty {
  LevelTarget level;
  bool played = false;  // false: no asset or no reference line
  int plays = 0;
  int wins = 0;
  int jitter25_plays = 0;
  int jitter25_wins = 0;
  double share() const { return plays == 0 ? 0.0 : static_cast<double>(wins) / plays; }
};

struct ProbeOptions {
  std::filesystem::path assets_root;
  // Levels run in this many worker processes at once.
  int jobs = 1;
  // Seeds the perturbations; each level adds its own number, so a level's variants do not
  // change when others are added.
  unsigned seed = 14;
};

std::vector<LevelProbe> ProbeLevels(const ProbeOptions& options,
                                    const std::vector<LevelTarget>& targets);
std::vector<LevelDifficulty> MeasureDifficulty(const ProbeOptions& options,
                                               const std::vector<LevelTarget>& targets);

// The reports the tool prints. The probe's is true when no level from `first_puzzle` on is won
// by a battery line and no multi-car level brings a car home with a far dot.
bool ReportProbe(const std::vector<LevelProbe>& probes, int first_puzzle, std::ostream& out);
void ReportDifficulty(const std::vector<LevelDifficulty>& levels, std::ostream& out);

// Spearman's rank correlation of two equally long series (ties share their mean rank); 0 when
// fewer than two values.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace tools::level
