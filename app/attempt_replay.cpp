/*
 * Feeds a recorded attempt's events to a fresh LevelPlayer and checks that the level ends the same
 * way. Both ends are counted in fixed steps, so they are compared exactly; seconds are derived
 * from steps only for the time limit and the report's text.
 */
#include "app/attempt_replay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/time/time.h"

namespace inkway {
namespace {

std::string Described(const std::string& outcome, std::int64_t steps) {
  char text[64];
  std::snprintf(text, sizeof text, " %.2f s (step %lld)",
                static_cast<double>(steps) * engine::Time::kFixedDeltaTime,
                static_cast<long long>(steps));
  return outcome + text;
}

// "win", "lose" or "timeout", as the report and the file spell outcomes.
std::string PlayedName(LevelOutcome outcome) {
  std::string name = LevelOutcomeName(outcome);
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::string ReplayReport::ToString() const {
  const std::string level =
      (attempt.bonus ? "bonus " : "level ") + std::to_string(attempt.level) + ": ";
  const std::string played_text = Described(PlayedName(played.outcome), played.steps_to_outcome);
  if (same) return level + played_text + ", as recorded";
  return level + played_text + ", recorded " +
         Described(attempt.won ? "win" : "lose", attempt.steps);
}

ReplayReport ReplayAttempt(const Attempt& attempt, LevelPlayerOptions options) {
  ReplayReport report;
  report.attempt = attempt;
  const double recorded_seconds =
      static_cast<double>(attempt.steps) * engine::Time::kFixedDeltaTime;
  // The limit only ever grows: 107 recorded steps are 2.14 s, so at least 7.14 s are allowed, and
  // a replay that ends a little late still reports its real outcome.
  options.time_limit = std::max(options.time_limit, recorded_seconds + 5.0);
  options.stored_ints.insert(options.stored_ints.end(), attempt.looks.begin(), attempt.looks.end());
  LevelPlayer player(std::move(options));
  report.played = player.PlayStroke(attempt.level, attempt.bonus, attempt.events);
  const LevelOutcome recorded = attempt.won ? LevelOutcome::Win : LevelOutcome::Lose;
  // A timeout never matches, since the recorded side is either a win or a loss.
  report.same =
      report.played.outcome == recorded && report.played.steps_to_outcome == attempt.steps;
  return report;
}

}  // namespace inkway
