/*
 * Turns the command line into AppOptions and answers which frames a run covers. ParseOptions
 * declares the flags to CLI11, whose validators reject bad single values, then copies what was
 * given into the options and hands them to CheckCombination for the rules between flags. The
 * result either has run set, or carries help text or an error with exit code 2. FrameLimit and
 * ScreenshotFrame work on the finished options and count frames from 0, so a limit of N means
 * frames 0 to N - 1.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <map>

namespace inkway {
namespace {

// The one table behind the --ads check, the name-to-profile conversion and the reverse lookup. A
// new profile goes here, and also into the texts that spell the names out: the --ads help and the
// message in KnownAdsProfile.
const std::map<std::string, AdsProfile>& AdsProfiles() {
  static const std::map<std::string, AdsProfile> kProfiles = {
      {"realistic", AdsProfile::kRealistic},
      {"always-fill", AdsProfile::kAlwaysFill},
      {"no-fill", AdsProfile::kNoFill},
      {"flaky", AdsProfile::kFlaky},
  };
  return kProfiles;
}

// "N >= minimum", with a message a person can read (CLI11's range check prints DBL_MAX).
CLI::Validator AtLeast(long long minimum) {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error to
  // report.
  return CLI::Validator(
      [minimum](std::string& text) -> std::string {
        try {
          std::size_t used = 0;
          const long long value = std::stoll(text, &used);
          // stoll stops at the first character it cannot use, so "12abc" yields 12 with used = 2;
          // comparing with the full length rejects it. Text without digits, or a number too big
          // for long long, throws and ends at the same message.
          if (used == text.size() && value >= minimum) return {};
        } catch (const std::exception&) {
        }
        return "expected a whole number of at least " + std::to_string(minimum) + ", got '" + text +
               "'";
      },
      "INT>=" + std::to_string(minimum));
}

CLI::Validator KnownAdsProfile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (AdsProfiles().contains(text)) return {};
        return "unknown profile '" + text + "' (expected realistic, always-fill, no-fill or flaky)";
      },
      "PROFILE");
}

// Rules between flags that CLI11 cannot state; empty when the options hold together.
std::string CheckCombination(const AppOptions& o) {
  if (o.screenshot && o.headless) {
    return "--screenshot: screenshots need the window; run without --headless "
           "(SDL_VIDEODRIVER=offscreen renders without a display)";
  }
  // With --frames 10 the frames are 0 to 9, so --at-frame 10 is refused. Without --frames nothing
  // is checked here, as FrameLimit stretches a windowed run to reach the frame.
  if (o.screenshot && o.at_frame && o.frames && *o.at_frame >= *o.frames) {
    return "--at-frame " + std::to_string(*o.at_frame) + " is past the last frame of --frames " +
           std::to_string(*o.frames) + " (frames count from 0)";
  }
  // The comparison is case-sensitive: "shot.PNG" is refused.
  if (o.screenshot && o.screenshot->extension() != ".png") {
    return "--screenshot: " + o.screenshot->string() + " must end in .png";
  }
  return {};
}

}  // namespace

// The view points into the static table's key or at a literal, so it stays valid after the call.
std::string_view AdsProfileName(AdsProfile profile) {
  for (const auto& [name, value] : AdsProfiles()) {
    if (value == profile) return name;
  }
  return "realistic";
}

OptionsParseResult ParseOptions(int argc, const char* const* argv) {
  OptionsParseResult result;
  AppOptions& o = result.options;

  CLI::App cli{"Inkway: draw a line, get the car to the flag."};
  cli.get_formatter()->column_width(30);

  // Options bound to these locals reach AppOptions only if their count() shows they were given,
  // which keeps "not given" distinct from 0 or an empty string. Flags bound straight to `o` keep
  // its initial value when absent.
  std::int64_t frames = 0;
  int level = 0;
  std::string script, screenshot, data_dir, assets, ads, log_file, sandbox, replay;
  std::int64_t at_frame = 0;
  bool online = false, offline = false;

  cli.add_flag("--dev-tools", o.dev_tools, "Development start: show the developer panel");
  cli.add_flag("--headless", o.headless,
               "No window: null renderer and audio, fixed frames (--frame-hz)");
  auto* frames_opt =
      cli.add_option("--frames", frames, "Run N frames, then exit")->check(AtLeast(1));
  auto* level_opt =
      cli.add_option("--level", level, "Start at level N (1 = the first)")->check(AtLeast(1));
  auto* script_opt = cli.add_option("--script", script, "Scripted pointer input (JSON)");
  auto* screenshot_opt =
      cli.add_option("--screenshot", screenshot, "Write a PNG of one frame (FILE.png)");
  auto* at_frame_opt = cli.add_option("--at-frame", at_frame, "Frame of the screenshot (from 0)")
                           ->check(AtLeast(0))
                           ->needs(screenshot_opt);
  auto* data_dir_opt = cli.add_option("--data-dir", data_dir,
                                      "Where settings, analytics and remote config live "
                                      "(default: the per-user data dir)");
  auto* assets_opt = cli.add_option("--assets", assets,
                                    "The game's assets folder (default: the installed one, else "
                                    "the build's)");
  auto* ads_opt =
      cli.add_option("--ads", ads, "Simulated ad networks: realistic, always-fill, no-fill, flaky")
          ->check(KnownAdsProfile());
  auto* online_opt = cli.add_flag("--online", online, "Report the internet as reachable");
  auto* offline_opt = cli.add_flag("--offline", offline, "Report the internet as unreachable");
  online_opt->excludes(offline_opt);
  offline_opt->excludes(online_opt);
  auto* log_file_opt = cli.add_option("--log-file", log_file, "Copy the log to FILE");
  auto* sandbox_opt =
      cli.add_option("--sandbox", sandbox, "Run a named sandbox scenario ('list' shows them)");
  cli.add_option("--frame-hz", o.frame_hz, "Headless frames a second of game time (default 60)")
      ->check(CLI::Range(1, 1000));
  cli.add_flag("--frame-jitter", o.frame_jitter,
               "Headless frames last between half and one and a half of 1/frame-hz "
               "(from a fixed seed, so a run repeats)");

  auto* replay_opt = cli.add_option("--replay", replay,
                                    "Play a recorded attempt again (a file of the data dir's "
                                    "attempts/) and tell whether it ends as recorded");
  for (CLI::Option* other : {frames_opt, level_opt, script_opt, screenshot_opt, sandbox_opt})
    replay_opt->excludes(other);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it must be caught first or --help would end as an
    // error with exit code 2.
    result.output = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 2;
    result.error = e.what();
    return result;
  }

  if (frames_opt->count() > 0) o.frames = frames;
  if (level_opt->count() > 0) o.level = level;
  if (script_opt->count() > 0) o.script = script;
  if (screenshot_opt->count() > 0) o.screenshot = screenshot;
  if (at_frame_opt->count() > 0) o.at_frame = at_frame;
  if (data_dir_opt->count() > 0) o.data_dir = data_dir;
  if (assets_opt->count() > 0) o.assets = assets;
  if (ads_opt->count() > 0) {
    // at() cannot throw here: KnownAdsProfile has already refused names outside the table.
    o.ads = AdsProfiles().at(ads);
    o.ads_given = true;
  }
  // With neither flag, reachable keeps its initial value; the two exclude each other, so the order
  // of these lines does not matter.
  if (online) o.reachable = true;
  if (offline) o.reachable = false;
  if (log_file_opt->count() > 0) o.log_file = log_file;
  if (sandbox_opt->count() > 0) o.sandbox = sandbox;
  if (replay_opt->count() > 0) o.replay = replay;

  if (std::string problem = CheckCombination(o); !problem.empty()) {
    result.exit_code = 2;
    result.error = std::move(problem);
    return result;
  }
  result.run = true;
  return result;
}

std::optional<std::int64_t> FrameLimit(const AppOptions& options) {
  if (options.frames) return options.frames;
  if (options.headless) return kDefaultHeadlessFrames;
  // A windowed screenshot run ends right after its picture: --at-frame 5 gives 6 frames, 0 to 5,
  // and no --at-frame gives 1.
  if (options.screenshot) return options.at_frame.value_or(0) + 1;
  return std::nullopt;
}

// Without --at-frame the last frame is taken: --frames 10 gives 9, a lone --screenshot gives 0. A
// run without a limit also gives 0.
std::int64_t ScreenshotFrame(const AppOptions& options) {
  if (options.at_frame) return *options.at_frame;
  const auto limit = FrameLimit(options);
  return limit ? *limit - 1 : 0;
}

}  // namespace inkway
