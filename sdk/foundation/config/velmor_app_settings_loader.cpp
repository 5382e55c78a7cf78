/*
 * Finds, reads and caches the settings asset, with one mutex guarding both the cached object and
 * the optional folder override. AppSettings returns the cached object or runs LoadAppSettings,
 * which picks the folder, checks the file's size, parses the text and stores the result. A failure
 * is logged and stores nothing. The lock is released during file work, so threads may load at the
 * same time, and the first to finish wins.
 */
#include "sdk/foundation/config/velmor_app_settings_loader.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "sdk/foundation/sdk_host.h"
#include "sdk/foundation/velmor_constants.h"

namespace VelmorFoundation::Config {
namespace {

namespace fs = std::filesystem;

// 1 << 20 is 1,048,576 bytes (1 MiB); a file of exactly that size is still accepted.
constexpr std::uintmax_t kMaxAssetBytes = 1u << 20;

struct LoaderState {
  std::mutex mutex;
  std::optional<fs::path> resources_dir;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

// Climbs from the executable's folder first, then from the working directory. From /opt/game/bin
// it tries /opt/game/bin/assets/sdk, /opt/game/assets/sdk, /opt/assets/sdk and /assets/sdk. A
// start that cannot be read is left out.
std::optional<fs::path> FindResourcesDirectory() {
  std::vector<fs::path> starts;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) starts.push_back(exe.parent_path());
  const fs::path cwd = fs::current_path(ec);
  if (!ec) starts.push_back(cwd);
  for (fs::path dir : starts) {
    for (;;) {
      const fs::path candidate = dir / "assets" / "sdk";
      if (fs::is_directory(candidate, ec)) return candidate;
      // The root is its own parent, so without this test the climb would never end.
      if (!dir.has_parent_path() || dir.parent_path() == dir) break;
      dir = dir.parent_path();
    }
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<VelmorAppSettings> VelmorAppSettingsLoader::appSettings;

const VelmorAppSettings* VelmorAppSettingsLoader::AppSettings() {
  {
    std::lock_guard lock(State().mutex);
    if (appSettings) return appSettings.get();
  }
  // Called with the lock released, because LoadAppSettings takes the same non-recursive mutex.
  LoadAppSettings();
  std::lock_guard lock(State().mutex);
  return appSettings.get();
}

void VelmorAppSettingsLoader::Init() {
  LoadAppSettings();
}

void VelmorAppSettingsLoader::LoadAppSettings() {
  RegisterReset();
  const std::string name = VelmorConstants::VELMOR_APP_SETTINGS_NAME;
  std::optional<fs::path> dir;
  {
    std::lock_guard lock(State().mutex);
    dir = State().resources_dir;
  }
  if (!dir) dir = FindResourcesDirectory();
  if (!dir) {
    engine::Log::Error("Settings asset " + name + " not found: no SDK resources folder");
    return;
  }
  const fs::path file = *dir / (name + ".json");
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxAssetBytes) {
    engine::Log::Error("Settings asset " + name + " cannot be read: " + file.string());
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves failbit set without eofbit, which ends the load here.
  if (!in.good() && !in.eof()) {
    engine::Log::Error("Settings asset " + name + " cannot be read: " + file.string());
    return;
  }
  std::string error;
  std::optional<VelmorAppSettings> loaded = VelmorAppSettings::FromJson(text.str(), &error);
  if (!loaded) {
    engine::Log::Error("Settings asset " + file.string() + " is invalid: " + error);
    return;
  }
  std::lock_guard lock(State().mutex);
  // Keeps an object stored meanwhile by another thread, since replacing it would leave pointers
  // already returned by AppSettings dangling.
  if (!appSettings) appSettings = std::make_unique<VelmorAppSettings>(std::move(*loaded));
}

void VelmorAppSettingsLoader::SetResourcesDirectory(fs::path dir) {
  RegisterReset();
  std::lock_guard lock(State().mutex);
  State().resources_dir = std::move(dir);
}

// The reset clears the folder override and the cached object, so pointers obtained from
// AppSettings must not be used after it runs.
void VelmorAppSettingsLoader::RegisterReset() {
  SdkHost::RegisterReset("VelmorAppSettingsLoader", [] {
    std::lock_guard lock(State().mutex);
    State().resources_dir.reset();
    appSettings.reset();
  });
}

}  // namespace VelmorFoundation::Config
