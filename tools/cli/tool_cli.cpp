/*
 * Registers the shared folder options on a CLI11 app and turns help requests and parse errors into
 * exit codes; the options write into the caller's strings, so those must outlive the parse.
 */
#include "tools/cli/tool_cli.h"

#include <sstream>

namespace tools {

CLI::Option* AddDataDirOption(CLI::App& app, std::string& dir) {
  return app.add_option("--data-dir", dir, "the game's data dir");
}

CLI::Option* AddAssetsOption(CLI::App& app, std::string& dir) {
  return app.add_option("--assets", dir, "the assets folder (default: the game's own)");
}

std::optional<int> ParseToolArgs(CLI::App& app, const std::vector<std::string>& args,
                                 std::ostream& out, std::ostream& err) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them reversed
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::ostringstream usage_out;
    std::ostringstream usage_err;
    const int code = app.exit(e, usage_out, usage_err);
    out << usage_out.str();
    err << usage_err.str();
    // CLI11 throws for help as well, with code 0; its different nonzero error codes all become 2.
    return code == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace tools
