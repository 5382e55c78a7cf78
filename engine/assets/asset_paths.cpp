#include "engine/assets/asset_paths.h"

#include "engine/core/outside_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool IsSafeAssetPath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  if (relative.find(':') != std::string_view::npos) return false;  // drives, URLs
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string_view::npos) slash = relative.size();
    const std::string_view segment = relative.substr(start, slash - start);
    if (segment.empty() || segment == "..") return false;
    start = slash + 1;
  }
  return true;
}

namespace {

// The root as canonical() gives it when it exists (realpath alone, without the library's extra
// status calls), else as weakly_canonical() does.
fs::path CanonicalRoot(const fs::path& root, std::error_code& ec) {
  ec.clear();
  if (char* resolved = ::realpath(root.c_str(), nullptr)) {
    fs::path base(resolved);
    std::free(resolved);
    return base;
  }
  return fs::weakly_canonical(root, ec);
}

// base / relative when each of its segments exists and none is a symbolic link or ".": then
// that is the canonical path, inside base, for one lstat a segment. Empty otherwise (a link,
// a missing file, an unreadable folder), for the full resolution to decide.
fs::path PlainPathUnder(const fs::path& base, std::string_view relative) {
  std::string path = base.native();
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string_view::npos) slash = relative.size();
    const std::string_view segment = relative.substr(start, slash - start);
    if (segment == ".") return {};
    if (path.empty() || path.back() != '/') path += '/';
    path += segment;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return {};
    start = slash + 1;
  }
  return fs::path(std::move(path));
}

}  // namespace

std::optional<fs::path> ResolveAssetPath(const fs::path& root, std::string_view relative,
                                         std::string* why) {
  if (!IsSafeAssetPath(relative)) {
    *why = "asset path '" + std::string(relative) + "' must be relative and stay inside the assets";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path base = CanonicalRoot(root, ec);
  if (ec) {
    *why = "assets folder '" + root.string() + "' is not readable";
    return std::nullopt;
  }
  // Every asset load comes here: a plain file under the root needs no canonical() walk, which
  // costs a readlink for each segment of the whole path.
  if (fs::path plain = PlainPathUnder(base, relative); !plain.empty()) return plain;
  // Symbolic links inside the assets may not point outside them.
  const fs::path target = fs::weakly_canonical(base / fs::path(std::string(relative)), ec);
  if (ec) {
    *why = "asset path '" + std::string(relative) + "' cannot be resolved";
    return std::nullopt;
  }
  auto [base_end, target_it] =
      std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  if (base_end != base.end()) {
    *why = "asset path '" + std::string(relative) + "' leads outside the assets folder";
    return std::nullopt;
  }
  return target;
}

std::optional<fs::path> FindAssetsRoot() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / "assets" / "addressables.json", ec)) return dir / "assets";
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

bool ReadTextFile(const fs::path& file, std::string* out, std::string* why, std::size_t max_bytes) {
  return ReadRegularFile(file, max_bytes, out, why);
}

}  // namespace engine
