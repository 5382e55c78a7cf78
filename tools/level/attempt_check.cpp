/*
 * Expands the given paths into a list of attempt files, then reads and replays them one at a time.
 * AttemptFiles settles the whole list or stops at the first bad path. CheckAttempts gives one
 * result per file in list order, so an unreadable file becomes an entry with an error and the
 * files after it still run.
 */
#include "tools/level/attempt_check.h"

#include <algorithm>
#include <system_error>

namespace tools::level {
namespace fs = std::filesystem;

std::string AttemptCheck::ToString() const {
  return report ? file.string() + ": " + report->ToString() : error;
}

std::optional<std::vector<fs::path>> AttemptFiles(const std::vector<fs::path>& paths,
                                                  std::string* why) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
      if (!fs::exists(path, ec)) {
        *why = path.string() + ": no such file or folder";
        return std::nullopt;
      }
      files.push_back(path);  // the reader refuses what is no regular file
      continue;
    }
    std::vector<fs::path> found;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".json" && !it->is_directory(ec)) found.push_back(it->path());
    }
    if (ec) {
      *why = path.string() + ": cannot list the folder (" + ec.message() + ")";
      return std::nullopt;
    }
    // Directory iteration has no set order, so each folder's files are sorted before they join the
    // list. The given paths keep their own order, and a file named twice is checked twice.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::vector<AttemptCheck> CheckAttempts(const fs::path& assets_root,
                                        const std::vector<fs::path>& files,
                                        const std::function<void(const AttemptCheck&)>& each) {
  std::vector<AttemptCheck> checks;
  for (const fs::path& file : files) {
    AttemptCheck check;
    check.file = file;
    if (const std::optional<inkway::Attempt> attempt =
            inkway::ReadAttemptFile(file, &check.error)) {
      inkway::LevelPlayerOptions options;
      options.assets_root = assets_root;
      check.report = inkway::ReplayAttempt(*attempt, std::move(options));
    }
    // Has to come before the move below, which empties the check's report and text.
    if (each) each(check);
    checks.push_back(std::move(check));
  }
  return checks;
}

}  // namespace tools::level
