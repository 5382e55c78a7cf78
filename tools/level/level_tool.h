#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools::level {

// inkway-level: keeps the game's levels sound.
//   validate FILE...             schema, references, tags, layers, the level set and its
//                                reference lines; "file: /json/path: message" per problem
//   render N [--bonus] -o PNG    a thumbnail of the level with its reference line over it
//   sheet -o PNG                 every level's thumbnail on one labelled sheet
//   check [N...] [--bonus]       plays reference lines headless, one line per level:
//                                "level 3: win 4.52 s"; every level and bonus level without N
// Global options: --assets DIR (default: the assets folder found from the executable),
// --verbose (the game's own log on standard error). `args` excludes the program name.
// Returns the exit code: 0 when everything passed, 1 when some check failed, 2 for a usage
// error, 3 when render or sheet cannot start SDL video here.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr int kExitNoVideo = 3;

}  // namespace tools::level
