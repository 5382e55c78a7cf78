/*
 * Plays levels with many candidate lines to measure how easily they are won, then reports it.
 * ProbePlayer builds a level, reads where its cars and flags are, and runs a line frame by frame
 * to an end. ProbeLevels tries simple lines and MeasureDifficulty tries altered reference lines;
 * both hand their per-level work to Sharded, which spreads it over forked processes and collects
 * JSON answers. A worker creates its player at its first playable level, after the fork, so
 * workers do not share a running game.
 */
#include "tools/level/level_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/world/car_controller.h"
#include "game/world/stickman.h"

namespace tools::level {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {

// A no-thought line has this long to win; every reference win takes far less.
constexpr double kProbeSeconds = 12.0;
// Cars standing still this long with flags left to reach will not get there.
constexpr double kStallSeconds = 3.0;
// A car body at or below this speed counts as standing still.
constexpr float kStillSpeed = 0.05f;

// fmod keeps the sign, so the angle is first brought into -180..180: 350 becomes -10 and gives 10,
// and -200 becomes 160.
float Tilt(const engine::GameObject& car) {
  float angle = std::fmod(car.transform().eulerZ(), 360.f);
  if (angle > 180.f) angle -= 360.f;
  if (angle < -180.f) angle += 360.f;
  return std::fabs(angle);
}

// Lists the cars that have to get home. Cars of another type or without a targetGoal are left out,
// so they count neither as home nor as moving. The list is empty while no level is loaded.
std::vector<inkway::CarController*> PlayerCars(inkway::GameController& game) {
  std::vector<inkway::CarController*> cars;
  if (!game.currentLevelGO) return cars;
  for (inkway::CarController* car :
       game.currentLevelGO->GetComponentsInChildren<inkway::CarController>()) {
    if (car->carType == inkway::CarType::NORMALCAR && car->targetGoal) cars.push_back(car);
  }
  return cars;
}

bool FigureHit(inkway::GameController& game) {
  for (const inkway::Stickman* figure :
       game.currentLevelGO->GetComponentsInChildren<inkway::Stickman>()) {
    if (figure->isDead) return true;
  }
  return false;
}

// Runs `work` for every index in `jobs` forked worker processes (or in this one when jobs is
// 1) and returns what each call gave, in index order. Workers send one JSON line per index.
std::vector<json> Sharded(int jobs, std::size_t count,
                          const std::function<json(std::size_t, int worker)>& work) {
  // An index that gets no answer keeps its null value, which the callers turn into "not played".
  std::vector<json> results(count);
  // At least one worker and at most one per index: 8 jobs for 3 levels become 3. With no levels it
  // falls to 1, and the loop below does nothing.
  jobs = std::max(1, std::min<int>(jobs, static_cast<int>(count)));
  if (jobs == 1) {
    for (std::size_t i = 0; i < count; ++i) results[i] = work(i, 0);
    return results;
  }
  // Text still in the buffers would be copied into the children by fork and could come out a
  // second time.
  std::cout.flush();
  std::cerr.flush();
  struct Worker {
    pid_t pid;
    FILE* from;
  };
  std::vector<Worker> workers;
  for (int k = 0; k < jobs; ++k) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      FILE* to = fdopen(fds[1], "w");
      // Worker k takes every jobs-th index starting at k: with 3 jobs and 8 levels, worker 1 plays
      // indices 1, 4 and 7. This spreads neighbouring levels over the workers.
      for (std::size_t i = static_cast<std::size_t>(k); i < count;
           i += static_cast<std::size_t>(jobs)) {
        const std::string line = json{{"i", i}, {"r", work(i, k)}}.dump() + "\n";
        std::fputs(line.c_str(), to);
        // Flushed after each record, so a worker that dies midway still leaves the results it had
        // finished.
        std::fflush(to);
      }
      std::fclose(to);
      // _exit skips the exit handlers and static destructors inherited from the parent, which must
      // run only there.
      _exit(0);
    }
    // The parent has to drop its copy of the write end, or the read loop below would never see end
    // of file. Doing it before the next fork also keeps later workers from inheriting it.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    workers.push_back({pid, fdopen(fds[0], "r")});
  }
  // The pipes are drained one worker at a time. A later worker that fills its pipe waits until its
  // turn comes, and since records carry their index, the reading order does not matter.
  for (Worker& w : workers) {
    std::string line;
    // Characters are gathered up to a newline, so a last record cut off by a dying worker is not
    // parsed.
    for (int c; (c = std::fgetc(w.from)) != EOF;) {
      if (c != '\n') {
        line.push_back(static_cast<char>(c));
        continue;
      }
      // With exceptions turned off, broken text gives a discarded value, which is skipped.
      const json record = json::parse(line, nullptr, false);
      line.clear();
      if (record.is_discarded() || !record.contains("i")) continue;
      const std::size_t i = record["i"].get<std::size_t>();
      if (i < count) results[i] = record["r"];
    }
    std::fclose(w.from);
    int status = 0;
    // Collects the ended child so that it does not stay as a zombie. Its status is not examined;
    // lost work shows as null results.
    waitpid(w.pid, &status, 0);
  }
  return results;
}

}  // namespace

ProbePlayer::ProbePlayer(const fs::path& assets_root, double time_limit, bool stop_on_stall)
    : player_([&] {
        inkway::LevelPlayerOptions options;
        options.assets_root = assets_root;
        options.time_limit = time_limit;
        options.fresh_state_each_play = true;
        return options;
      }()),
      time_limit_(time_limit),
      stop_on_stall_(stop_on_stall) {}

bool ProbePlayer::Build(const LevelTarget& level) {
  // The game gets a bonus level as ten times its number together with the bonus flag: bonus 3 is
  // passed as 30.
  const int stored = level.bonus ? level.number * 10 : level.number;
  // A fresh game's state for every play: an outcome must not hang on what was played before it.
  return player_.StartPlay(stored, level.bonus);
}

std::optional<LevelLayout> ProbePlayer::Layout(const LevelTarget& level) {
  if (!Build(level)) return std::nullopt;
  // The cars are placed as the level starts, a frame after it first waits for a line.
  player_.RunFrames(2);
  // Lines are made of screen positions, so the world positions of cars and flags go through the
  // camera before any line is built from them.
  const engine::Camera& camera = player_.render().camera();
  LevelLayout layout;
  for (inkway::CarController* car : PlayerCars(player_.game())) {
    const engine::Vec3 at = car->gameObject().transform().position();
    const engine::Vec3 flag = car->targetGoal->transform().position();
    layout.cars.push_back(
        {camera.WorldToScreen({at.x, at.y}), camera.WorldToScreen({flag.x, flag.y})});
  }
  return layout;
}

// Draws the line point by point, lets go, and runs single frames until the play is decided. When
// neither a win nor a loss comes, outcome keeps its initial value, whether the time ran out or the
// cars stalled. A level that cannot be built returns the untouched result.
ProbePlay ProbePlayer::Play(const LevelTarget& level, const Line& line) {
  ProbePlay play;
  if (!Build(level)) return play;
  inkway::GameController& game = player_.game();
  std::vector<inkway::CarController*> cars;
  play.cars = 0;
  std::vector<bool> home;
  const auto watch = [&] {
    // The cars may not be there yet when the line begins, so the lookup is repeated until it finds
    // some; after that the list and the home flags stay matched by index.
    if (cars.empty()) {
      cars = PlayerCars(game);
      play.cars = static_cast<int>(cars.size());
      home.assign(cars.size(), false);
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // A car is counted once, and its tilt is taken at the first check that finds it at its flag;
      // tumbling over afterwards changes nothing.
      if (home[i] || !cars[i]->isReachedGoal) continue;
      home[i] = true;
      ++play.cars_home;
      play.worst_tilt = std::max(play.worst_tilt, Tilt(cars[i]->gameObject()));
    }
  };
  // Taken before the line is drawn, so game time that passes during the drawing counts towards the
  // limit and the reported seconds.
  const double start = player_.now();
  if (!line.empty()) {
    player_.Press(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
      player_.MoveTo(line[i]);
      watch();
    }
    player_.Release();
  } else {
    // Nothing drawn: the level never leaves WAITDRAW, so nothing can reach a flag.
    play.seconds = time_limit_;
    return play;
  }
  // Game time at which the cars came to rest; negative while there is no rest to measure.
  double still_since = -1.0;
  while (player_.now() - start < time_limit_) {
    player_.RunFrames(1);
    // Comes before the state checks, so a car that arrives in the deciding frame is still counted
    // and its tilt recorded.
    watch();
    const inkway::GameState state = game.state();
    // Tested before the losses, so a frame that shows both a win and a hit figure is a win.
    if (state == inkway::GameState::WIN) {
      play.outcome = inkway::LevelOutcome::Win;
      break;
    }
    const inkway::LevelController* controller = game.currentLevelController();
    if (state == inkway::GameState::LOSE ||
        (controller != nullptr && controller->isHasCarDestroyed) || FigureHit(game)) {
      // A destroyed car or a hit figure settles the play at once, even if the game's own state has
      // not reached LOSE.
      play.outcome = inkway::LevelOutcome::Lose;
      break;
    }
    bool moving = false;
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // Cars already home do not hold off a stall, and neither do cars without a body.
      if (home[i] || !cars[i]->bodyRig) continue;
      if (cars[i]->bodyRig->velocity().Length() > kStillSpeed) moving = true;
    }
    // Rest is measured only in the PLAY state, and it must be unbroken: one moving frame starts
    // the count again.
    if (moving || state != inkway::GameState::PLAY) {
      still_since = -1.0;
    } else if (still_since < 0.0) {
      still_since = player_.now();
    } else if (stop_on_stall_ && player_.now() - still_since > kStallSeconds) {
      // Cars at rest since 4.0 s end the play at the first frame past 7.0 s, which spares a
      // hopeless line the rest of its time.
      break;
    }
  }
  play.seconds = player_.now() - start;
  return play;
}

std::vector<LevelProbe> ProbeLevels(const ProbeOptions& options,
                                    const std::vector<LevelTarget>& targets) {
  std::optional<ProbePlayer> player;
  const auto work = [&](std::size_t i, int) -> json {
    if (!player) player.emplace(options.assets_root, kProbeSeconds);
    const LevelTarget& target = targets[i];
    json result = {{"played", false}};
    const std::optional<LevelLayout> layout = player->Layout(target);
    // Without a car there is nothing to aim a line at, so the level stays marked as not played.
    if (!layout || layout->cars.empty()) return result;
    std::vector<std::string> winning;
    const std::vector<ProbeLine> battery = NoThoughtBattery(*layout);
    for (const ProbeLine& line : battery) {
      if (player->Play(target, line.points).outcome == inkway::LevelOutcome::Win) {
        winning.push_back(line.name);
      }
    }
    // The far dot is judged by how many cars it brings home, not by the outcome of the play.
    const ProbePlay far = player->Play(target, FarDot(*layout).points);
    return {{"played", true},
            {"lines", battery.size()},
            {"winning", winning},
            {"cars", layout->cars.size()},
            {"far", far.cars_home}};
  };
  const std::vector<json> results = Sharded(options.jobs, targets.size(), work);
  std::vector<LevelProbe> probes;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    LevelProbe probe;
    probe.level = targets[i];
    const json& r = results[i];
    // The is_object test comes first because a result from a worker that gave no answer is null,
    // and value would throw on it.
    if (r.is_object() && r.value("played", false)) {
      probe.played = true;
      probe.lines = r["lines"].get<int>();
      probe.winning = r["winning"].get<std::vector<std::string>>();
      probe.cars = r["cars"].get<int>();
      probe.far_dot_home = r["far"].get<int>();
    }
    probes.push_back(std::move(probe));
  }
  return probes;
}

std::vector<LevelDifficulty> MeasureDifficulty(const ProbeOptions& options,
                                               const std::vector<LevelTarget>& targets) {
  LevelIssues issues;
  const ReferenceLines lines =
      LoadReferenceLines(options.assets_root / "levels" / "solutions.json", &issues);
  for (const LevelIssue& issue : issues) engine::Log::Error(issue.ToString());
  std::optional<ProbePlayer> player;
  const auto work = [&](std::size_t i, int) -> json {
    const LevelTarget& target = targets[i];
    const Line* reference = lines.Find(target.number, target.bonus);
    // Settled before the player is made, so a worker whose levels have no lines never starts a
    // game.
    if (reference == nullptr) return {{"played", false}};
    if (!player) player.emplace(options.assets_root, kProbeSeconds);
    // Built from the options and the level alone, so the seed does not depend on the number of
    // jobs or the order of play. With seed 2, level 7 gets 2007 and bonus 7 gets 2507; the two
    // kinds stay apart for numbers below 500.
    const unsigned seed =
        options.seed * 1000u + static_cast<unsigned>(target.number) + (target.bonus ? 500u : 0u);
    int plays = 0, wins = 0, j_plays = 0, j_wins = 0;
    for (const PerturbedLine& line : PerturbedLines(*reference, seed)) {
      const bool won = player->Play(target, line.points).outcome == inkway::LevelOutcome::Win;
      ++plays;
      wins += won;
      // These plays are counted in the overall totals as well as in their own.
      if (line.kind == Perturbation::Jitter25) {
        ++j_plays;
        j_wins += won;
      }
    }
    return {
        {"played", plays > 0}, {"plays", plays}, {"wins", wins}, {"j", j_plays}, {"jw", j_wins}};
  };
  const std::vector<json> results = Sharded(options.jobs, targets.size(), work);
  std::vector<LevelDifficulty> levels;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    LevelDifficulty d;
    d.level = targets[i];
    const json& r = results[i];
    if (r.is_object() && r.value("played", false)) {
      d.played = true;
      d.plays = r["plays"].get<int>();
      d.wins = r["wins"].get<int>();
      d.jitter25_plays = r["j"].get<int>();
      d.jitter25_wins = r["jw"].get<int>();
    }
    levels.push_back(d);
  }
  return levels;
}

// Writes a line for each level and returns true only when none fails. A level fails when it was
// not played, when it is a puzzle that some no-thought line wins, or when it has several cars and
// the far dot brings at least one home.
bool ReportProbe(const std::vector<LevelProbe>& probes, int first_puzzle, std::ostream& out) {
  std::vector<std::string> failing;
  for (const LevelProbe& p : probes) {
    const std::string label = LevelLabel(p.level.number, p.level.bonus);
    if (!p.played) {
      out << label << ": not played (no asset or no car)\n";
      failing.push_back(label);
      continue;
    }
    out << label << ": " << p.winning.size() << " of " << p.lines << " no-thought lines win";
    for (std::size_t i = 0; i < p.winning.size(); ++i)
      out << (i == 0 ? ": " : ", ") << p.winning[i];
    if (p.cars > 1) out << "; far dot: " << p.far_dot_home << " of " << p.cars << " cars home";
    out << "\n";
    // With first_puzzle 5, level 3 may be won by a simple line without failing, while a bonus
    // level is a puzzle whatever its number.
    const bool puzzle = p.level.bonus || p.level.number >= first_puzzle;
    // The far dot condition does not look at puzzle, so it holds for the early levels too.
    if ((puzzle && !p.winning.empty()) || (p.cars > 1 && p.far_dot_home > 0)) {
      failing.push_back(label);
    }
  }
  if (failing.empty()) {
    out << (first_puzzle <= 1 ? std::string("no level")
                              : "no level from " + std::to_string(first_puzzle) + " on")
        << " is won without thought\n";
    return true;
  }
  out << failing.size() << " levels need no thought:";
  for (const std::string& label : failing) out << " " << label << ";";
  out << "\n";
  return false;
}

void ReportDifficulty(const std::vector<LevelDifficulty>& levels, std::ostream& out) {
  std::vector<double> numbers;
  std::vector<double> shares;
  std::map<int, std::pair<double, int>> blocks;  // first level of ten -> sum of shares, count
  char text[160];
  for (const LevelDifficulty& d : levels) {
    const std::string label = LevelLabel(d.level.number, d.level.bonus);
    if (!d.played) {
      out << label << ": no reference line to perturb\n";
      continue;
    }
    std::snprintf(text, sizeof text, "%s: %d of %d win (%.0f %%); points moved 25 px: %d of %d",
                  label.c_str(), d.wins, d.plays, 100.0 * d.share(), d.jitter25_wins,
                  d.jitter25_plays);
    out << text << "\n";
    // Bonus levels have a numbering of their own, so they get a line above but stay out of the
    // blocks and the correlation.
    if (d.level.bonus) continue;
    numbers.push_back(d.level.number);
    shares.push_back(d.share());
    // Whole division finds the first level of the block: 20 gives 19 / 10 * 10 + 1 = 11, and 21
    // gives 21. A new block starts from zero.
    auto& block = blocks[(d.level.number - 1) / 10 * 10 + 1];
    block.first += d.share();
    block.second += 1;
  }
  // A block shows the mean of its levels' shares, so a level weighs the same however many plays it
  // had: shares of 0.2 and 0.6 print as 40 %. A block exists only once a level was added, so the
  // count is not zero.
  for (const auto& [first, block] : blocks) {
    std::snprintf(text, sizeof text, "levels %d-%d: %.0f %% win", first, first + 9,
                  100.0 * block.first / block.second);
    out << text << "\n";
  }
  std::snprintf(text, sizeof text, "rank correlation of share with level number: %.2f",
                RankCorrelation(numbers, shares));
  out << text << "\n";
}

// Spearman's rank correlation: both lists are replaced by ranks and the Pearson correlation of
// those is returned, between -1 and 1. Only order matters, so shares that fall with each higher
// level give -1 however uneven the steps. Extra entries of the longer list are ignored, and fewer
// than two pairs give 0.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0.0;
  const auto ranks = [n](const std::vector<double>& v) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&v](std::size_t x, std::size_t y) { return v[x] < v[y]; });
    std::vector<double> rank(n);
    // Equal values form a run from i to j and share the mean of their places, so the sort's order
    // among equals has no effect: 5, 7, 7, 9 get the ranks 1, 2.5, 2.5, 4.
    for (std::size_t i = 0; i < n;) {
      std::size_t j = i;
      while (j + 1 < n && v[order[j + 1]] == v[order[i]]) ++j;
      for (std::size_t k = i; k <= j; ++k)
        rank[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
      i = j + 1;
    }
    return rank;
  };
  const std::vector<double> ra = ranks(a);
  const std::vector<double> rb = ranks(b);
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ma += ra[i];
    mb += rb[i];
  }
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double cov = 0, va = 0, vb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    cov += (ra[i] - ma) * (rb[i] - mb);
    va += (ra[i] - ma) * (ra[i] - ma);
    vb += (rb[i] - mb) * (rb[i] - mb);
  }
  // When all values of a list are equal its ranks have no spread, and the division would be 0 / 0,
  // so the result is set to 0.
  return va == 0 || vb == 0 ? 0.0 : cov / std::sqrt(va * vb);
}

}  // namespace tools::level
