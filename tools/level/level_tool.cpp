/*
 * Turns a command line into one run of a level command and an exit code. RunLevelTool parses the
 * options into locals, settles the assets folder and the log, and then calls the helper of the
 * subcommand that was parsed. The helpers share no state: each gets its input and the two output
 * streams as arguments and returns the code to exit with. Targets gives check, probe and
 * difficulty their list of levels, where no numbers stands for every level found.
 */
#include "tools/level/level_tool.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/game_services.h"
#include "engine/core/log.h"
#include "tools/cli/tool_cli.h"
#include "tools/level/attempt_check.h"
#include "tools/level/level_check.h"
#include "tools/level/level_pictures.h"
#include "tools/level/level_probe.h"
#include "tools/level/level_validator.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

// The game logs every step of a play; the tool's own report is what its user reads.
class QuietLog {
 public:
  // The switch belongs to the whole process, and the destructor turns logging on rather than
  // restoring an earlier state. Two quiet instances must therefore not overlap, or the first to
  // end brings the log back for the other.
  explicit QuietLog(bool verbose) : quiet_(!verbose) {
    if (quiet_) engine::Log::SetStderrEnabled(false);
  }
  ~QuietLog() {
    if (quiet_) engine::Log::SetStderrEnabled(true);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool quiet_;
};

// Errors alone decide the exit code; warnings are counted but never fail the run. Three files with
// no errors and two warnings print "3 files checked: 0 errors, 2 warnings" and return 0. The file
// count is what the user passed, not what was scanned beside it.
int Validate(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  const LevelValidator validator;
  std::vector<fs::path> paths(files.begin(), files.end());
  const LevelIssues issues = validator.Validate(paths);
  int errors = 0;
  int warnings = 0;
  for (const LevelIssue& issue : issues) {
    err << issue.ToString() << "\n";
    (issue.error() ? errors : warnings)++;
  }
  out << files.size() << (files.size() == 1 ? " file" : " files") << " checked: " << errors
      << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning" : " warnings") << "\n";
  return errors == 0 ? 0 : 1;
}

// Maps a picture's outcome to a message and an exit code. The failed case shares its branch with
// default, so a result added later counts as a failure until it gets its own case.
int PictureExit(PictureResult result, const fs::path& png, std::ostream& out, std::ostream& err) {
  switch (result) {
    case PictureResult::kWritten:
      out << "wrote " << png.string() << "\n";
      return 0;
    case PictureResult::kNoVideo:
      err << "inkway-level: SDL video cannot start here (try SDL_VIDEODRIVER=offscreen)\n";
      return kExitNoVideo;
    case PictureResult::kFailed:
    default:
      err << "inkway-level: " << png.string() << " not written completely (--verbose tells why)\n";
      return 1;
  }
}

// The bonus flag applies only to numbers that were named: 4 and 7 with the flag give bonus levels
// 4 and 7, in that order. Without numbers the flag has no effect, because the scan of the levels
// folder says which kind each level is.
std::vector<LevelTarget> Targets(const fs::path& assets, const std::vector<int>& numbers,
                                 bool bonus) {
  std::vector<LevelTarget> targets;
  targets.reserve(numbers.size());
  for (int n : numbers) targets.push_back({n, bonus});
  if (numbers.empty()) targets = AllLevels(LevelSet::Scan(assets / "levels"));
  return targets;
}

int Check(const fs::path& assets, const std::vector<int>& numbers, bool bonus, std::ostream& out,
          std::ostream& err) {
  const std::vector<LevelTarget> targets = Targets(assets, numbers, bonus);
  // Can only be empty when no numbers were named and the scan found nothing. Without this test
  // such a run would report success after checking no level.
  if (targets.empty()) {
    err << "inkway-level: no levels under " << (assets / "levels").string() << "\n";
    return 1;
  }
  int failed = 0;
  // Each outcome is flushed as it arrives, so a long run shows its progress. The play's log
  // follows on the error stream only for a level that was not won.
  CheckLevels(assets, targets, [&](const CheckOutcome& outcome) {
    out << outcome.ToString() << std::endl;
    if (outcome.won()) return;
    ++failed;
    for (const std::string& line : outcome.log) err << "  " << line << "\n";
  });
  if (failed > 0) {
    err << failed << " of " << targets.size() << " levels did not win\n";
    return 1;
  }
  return 0;
}

int CheckAttemptFiles(const fs::path& assets, const std::vector<fs::path>& paths, std::ostream& out,
                      std::ostream& err) {
  std::string why;
  // No value means the paths could not be turned into a file list, with the reason in `why`. An
  // empty list is a different case, handled next, so that a folder without attempts does not pass
  // as a success.
  const std::optional<std::vector<fs::path>> files = AttemptFiles(paths, &why);
  if (!files) {
    err << "inkway-level: " << why << "\n";
    return 1;
  }
  if (files->empty()) {
    err << "inkway-level: no attempt files (*.json) in the folders given\n";
    return 1;
  }
  int failed = 0;
  CheckAttempts(assets, *files, [&](const AttemptCheck& check) {
    (check.same() ? out : err) << check.ToString() << std::endl;
    if (!check.same()) ++failed;
  });
  if (failed > 0) {
    err << failed << " of " << files->size() << " attempts did not end as recorded\n";
    return 1;
  }
  return 0;
}

// `check` takes level numbers or attempt files and folders, not both.
int CheckCommand(const fs::path& assets, const std::vector<std::string>& args, bool bonus,
                 std::ostream& out, std::ostream& err) {
  std::vector<int> numbers;
  std::vector<fs::path> paths;
  for (const std::string& arg : args) {
    int number = 0;
    // An argument is a number only if the parse uses all of it. "12" is level 12, "12a" stops at
    // the letter and becomes a path, and so does a number too large for int. "0" and "-3" parse
    // completely and are refused as level numbers. A file whose name is just digits needs a form
    // such as "./12" to be taken as a path.
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
    if (error != std::errc() || end != arg.data() + arg.size()) {
      paths.emplace_back(arg);
    } else if (number > 0) {
      numbers.push_back(number);
    } else {
      err << "inkway-level check: level " << arg << ": levels count from 1\n";
      return 2;
    }
  }
  // The bonus flag counts as naming levels, since it means nothing for attempt files. With no
  // arguments at all, both lists are empty and the run falls through to checking every level.
  if (!paths.empty() && (!numbers.empty() || bonus)) {
    err << "inkway-level check: give level numbers or attempt files and folders, not both\n";
    return 2;
  }
  if (!paths.empty()) return CheckAttemptFiles(assets, paths, out, err);
  return Check(assets, numbers, bonus, out, err);
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Checks, pictures and plays the levels of Inkway", "inkway-level"};
  app.require_subcommand(1);
  // CLI11 keeps references to these locals and writes to them while parsing, so they must outlive
  // ParseToolArgs. A variable whose option is not given keeps the default set here.
  std::string assets_option;
  bool verbose = false;
  AddAssetsOption(app, assets_option);
  app.add_flag("--verbose", verbose, "show the game's log");

  std::vector<std::string> files;
  CLI::App* validate = app.add_subcommand("validate", "check level files and their level set");
  validate->add_option("files", files, "level files (and solutions.json)")->required();

  int render_number = 0;
  bool render_bonus = false;
  std::string render_out;
  CLI::App* render = app.add_subcommand("render", "a thumbnail with the reference line");
  render->add_option("number", render_number, "the level number")
      ->required()
      ->check(CLI::PositiveNumber);
  render->add_flag("--bonus", render_bonus, "a bonus level");
  render->add_option("-o,--output", render_out, "the PNG to write")->required();

  std::string sheet_out;
  CLI::App* sheet = app.add_subcommand("sheet", "a contact sheet of every level");
  sheet->add_option("-o,--output", sheet_out, "the PNG to write")->required();

  std::vector<std::string> check_args;
  bool check_bonus = false;
  CLI::App* check =
      app.add_subcommand("check", "play the reference lines headless, or recorded attempts again");
  check->add_option("levels", check_args,
                    "level numbers (default: every level), or attempt files and folders of them "
                    "(a data dir's attempts/): fails when one does not end as recorded");
  check->add_flag("--bonus", check_bonus, "the numbers are bonus levels");

  // Every level asks for thought, the first ones only a little.
  constexpr int kFirstPuzzle = 1;
  std::vector<int> probe_numbers;
  bool probe_bonus = false;
  bool probe_strict = false;
  // Bound to the jobs option of both probe and difficulty. One variable is enough because a run
  // accepts a single subcommand.
  int jobs = 1;
  CLI::App* probe = app.add_subcommand("probe", "play lines drawn without thought on the levels");
  probe->add_option("numbers", probe_numbers, "level numbers (default: every level)")
      ->check(CLI::PositiveNumber);
  probe->add_flag("--bonus", probe_bonus, "the numbers are bonus levels");
  probe->add_flag("--strict", probe_strict,
                  "fail when a level is won by one of them, or a car of a multi-car "
                  "level gets home without the line");
  probe->add_option("-j,--jobs", jobs, "levels played at once (worker processes)")
      ->check(CLI::Range(1, 64));

  std::vector<int> difficulty_numbers;
  bool difficulty_bonus = false;
  // Only difficulty can change the seed; probe passes this default on in its options.
  unsigned seed = 14;
  CLI::App* difficulty =
      app.add_subcommand("difficulty", "play perturbed reference lines: the share that wins");
  difficulty->add_option("numbers", difficulty_numbers, "level numbers (default: every level)")
      ->check(CLI::PositiveNumber);
  difficulty->add_flag("--bonus", difficulty_bonus, "the numbers are bonus levels");
  difficulty->add_option("--seed", seed, "seeds the perturbations (default 14)");
  difficulty->add_option("-j,--jobs", jobs, "levels played at once (worker processes)")
      ->check(CLI::Range(1, 64));

  // A value here means that parsing already ended the run, and it is the exit code to return.
  if (const std::optional<int> done = ParseToolArgs(app, args, out, err)) return *done;

  // Must come after parsing, which sets `verbose`, and must stay a named local so that it lasts
  // until the command returns.
  const QuietLog quiet(verbose);
  const fs::path assets =
      assets_option.empty() ? inkway::DefaultAssetsRoot() : fs::path(assets_option);
  if (validate->parsed()) return Validate(files, out, err);
  if (render->parsed()) {
    return PictureExit(RenderLevelThumbnail(assets, {render_number, render_bonus}, render_out),
                       render_out, out, err);
  }
  if (sheet->parsed())
    return PictureExit(RenderContactSheet(assets, sheet_out), sheet_out, out, err);
  if (check->parsed()) return CheckCommand(assets, check_args, check_bonus, out, err);
  if (probe->parsed()) {
    const ProbeOptions options{assets, jobs, seed};
    // The report is printed either way; the strict flag only decides whether an unclean result
    // makes the exit code 1.
    const bool clean = ReportProbe(
        ProbeLevels(options, Targets(assets, probe_numbers, probe_bonus)), kFirstPuzzle, out);
    return clean || !probe_strict ? 0 : 1;
  }
  if (difficulty->parsed()) {
    const ProbeOptions options{assets, jobs, seed};
    ReportDifficulty(
        MeasureDifficulty(options, Targets(assets, difficulty_numbers, difficulty_bonus)), out);
    return 0;
  }
  // Parsing demands a subcommand, so this is reached only if one is registered without a branch
  // above.
  return 2;
}

}  // namespace tools::level
