// Measures whole processes: the time from starting the game to its first presented frame and
// the game's peak resident memory while it plays a level (the line drawn, the cars driving),
// each beside the same figure of a bare SDL2 + Box2D program. Runs are interleaved so a busy
// machine slows both alike. Prints one JSON object on standard output.
//
//   inkway_process_probe --game BIN --bare BIN --assets DIR [--runs N]
//
// Both programs run with SDL_VIDEODRIVER=offscreen, a fresh data dir per run, one at a time.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPresentedLine = "First frame presented";
// The level the memory run plays, when its line is drawn and how long the run lasts (frames
// at 60 a second; the loading screen takes up to 5.75 s).
constexpr int kLevel = 1;
constexpr int kDrawFrame = 480;
constexpr int kRunFrames = 900;
constexpr int kStartupFrames = 20;

struct ProcessFigures {
  double first_present_ms = -1.0;  // -1: the line never came
  double peak_rss_mb = 0.0;
  int exit_code = -1;
};

// Runs `argv` with its standard error read line by line; the moment the presented line arrives
// is the start-up time, and the child's peak resident set comes with its exit.
ProcessFigures Measure(const std::vector<std::string>& argv) {
  ProcessFigures figures;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return figures;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) {
    ::close(pipe_fds[0]);
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    return figures;
  }
  FILE* err = ::fdopen(pipe_fds[0], "r");
  char line[4096];
  while (std::fgets(line, sizeof line, err) != nullptr) {
    if (figures.first_present_ms < 0.0 &&
        std::string(line).find(kPresentedLine) != std::string::npos) {
      figures.first_present_ms =
          std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  std::fclose(err);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  figures.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  figures.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  return figures;
}

// A pointer script drawing the level's reference line one point a frame from kDrawFrame.
bool WriteScript(const fs::path& assets, const fs::path& script) {
  std::ifstream in(assets / "levels" / "solutions.json");
  const nlohmann::json solutions = nlohmann::json::parse(in, nullptr, false);
  const std::string key = std::to_string(kLevel);
  if (solutions.is_discarded() || !solutions["levels"].contains(key)) return false;
  const nlohmann::json& points = solutions["levels"][key];
  nlohmann::json events = nlohmann::json::array();
  int frame = kDrawFrame;
  for (std::size_t i = 0; i < points.size(); ++i) {
    events.push_back({{"at", frame++},
                      {"type", i == 0 ? "down" : "move"},
                      {"x", points[i][0]},
                      {"y", points[i][1]}});
  }
  events.push_back(
      {{"at", frame}, {"type", "up"}, {"x", points.back()[0]}, {"y", points.back()[1]}});
  std::ofstream(script) << nlohmann::json{{"events", events}}.dump();
  return true;
}

nlohmann::json Figures(const ProcessFigures& f) {
  return {{"first_present_ms", f.first_present_ms},
          {"peak_rss_mb", f.peak_rss_mb},
          {"exit_code", f.exit_code}};
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  std::string bare;
  fs::path assets;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--game") game = argv[i + 1];
    if (flag == "--bare") bare = argv[i + 1];
    if (flag == "--assets") assets = argv[i + 1];
    if (flag == "--runs") runs = std::atoi(argv[i + 1]);
  }
  if (game.empty() || bare.empty() || assets.empty() || runs < 1) {
    std::fputs("usage: inkway_process_probe --game BIN --bare BIN --assets DIR [--runs N]\n",
               stderr);
    return 64;
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path scratch =
      fs::temp_directory_path() / ("inkway_probe_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  const fs::path script = scratch / "line.json";
  if (!WriteScript(assets, script)) {
    std::fputs("no reference line to draw\n", stderr);
    return 1;
  }

  nlohmann::json out = {{"game_fresh", nlohmann::json::array()},
                        {"game_second", nlohmann::json::array()},
                        {"bare", nlohmann::json::array()}};
  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "process run %d of %d...\n", run + 1, runs);
    const fs::path data = scratch / ("data" + std::to_string(run));
    // A first start on a fresh data dir, playing the level: start-up and memory.
    out["game_fresh"].push_back(
        Figures(Measure({game, "--ads", "no-fill", "--assets", assets.string(), "--data-dir",
                         data.string(), "--level", std::to_string(kLevel), "--script",
                         script.string(), "--frames", std::to_string(kRunFrames)})));
    out["bare"].push_back(Figures(Measure({bare, std::to_string(kStartupFrames)})));
    // A second start on the data dir the first one left.
    out["game_second"].push_back(
        Figures(Measure({game, "--ads", "no-fill", "--assets", assets.string(), "--data-dir",
                         data.string(), "--frames", std::to_string(kStartupFrames)})));
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::cout << out.dump() << "\n";
  return 0;
}
