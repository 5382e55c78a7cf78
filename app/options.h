#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace inkway {

// How the simulated ad networks behave (--ads).
enum class AdsProfile { kRealistic, kAlwaysFill, kNoFill, kFlaky };
std::string_view AdsProfileName(AdsProfile profile);

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // run this many frames, then exit
  std::optional<int> level;            // start at this level (1 = the first)
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::int64_t> at_frame;  // frame of the screenshot (0 = first frame)
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> assets;  // the assets folder (default: DefaultAssetsRoot)
  AdsProfile ads = AdsProfile::kRealistic;
  bool ads_given = false;         // --ads was on the command line (else ads_profile.json may pick)
  std::optional<bool> reachable;  // --online = true, --offline = false
  std::optional<std::filesystem::path> log_file;
  std::optional<std::string> sandbox;           // a sandbox name, or "list"
  bool dev_tools = false;                       // show the developer panel on the game screen
  int frame_hz = 60;                            // headless frames a second of game time
  bool frame_jitter = false;                    // headless frames of varying length
  std::optional<std::filesystem::path> replay;  // a recorded attempt to play again
};

inline constexpr std::int64_t kDefaultHeadlessFrames = 600;

struct OptionsParseResult {
  bool run = false;   // false: exit now with exit_code
  int exit_code = 0;  // 0 after --help, 2 for a bad command line
  AppOptions options;
  std::string output;  // text for standard output (--help)
  std::string error;   // one line for the log when the command line is bad
};

// Parses the command line. Never throws; a bad command line gives run=false, exit_code 2 and a
// message naming the flag.
OptionsParseResult ParseOptions(int argc, const char* const* argv);

// How many frames a run lasts: --frames; else 600 headless; else, with a screenshot, until the
// screenshot is taken; else no limit.
std::optional<std::int64_t> FrameLimit(const AppOptions& options);

// Frame the screenshot is taken after: --at-frame, else the last frame of the run.
std::int64_t ScreenshotFrame(const AppOptions& options);

}  // namespace inkway
