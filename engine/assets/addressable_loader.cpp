#include "engine/assets/addressable_loader.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Messages name the file as it sits in the repository: "assets/levels/level_3.json".
std::string ShownName(const std::filesystem::path& root, const std::string& asset_path) {
  std::filesystem::path root_name = root.filename();
  if (root_name.empty()) root_name = root.parent_path().filename();
  return (root_name / asset_path).string();
}

bool IsPrefabAddress(const std::string& address) {
  return address.ends_with(".prefab");
}

}  // namespace

AddressableLoader::AddressableLoader(Engine& engine, const TypeRegistry& registry,
                                     std::filesystem::path assets_root,
                                     std::shared_ptr<PrefabCache> cache)
    : engine_(engine),
      prefabs_(registry),
      cache_(std::move(cache)),
      root_(std::move(assets_root)) {}

AddressableLoader::~AddressableLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  work_queued_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AddressableLoader::Enqueue(std::function<void()> complete) {
  // Asked before the first frame: the first frame is already a later one.
  pending_.push_back({polled_ ? engine_.time().frame_count() : -1, std::move(complete)});
}

void AddressableLoader::PollInput(Engine& engine) {
  // Only what was asked for on an earlier frame; callbacks that ask again wait a frame more.
  polled_ = true;
  const std::int64_t frame = engine.time().frame_count();
  std::vector<Pending> due;
  std::vector<Pending> waiting;
  for (Pending& p : pending_) (p.requested_frame < frame ? due : waiting).push_back(std::move(p));
  pending_ = std::move(waiting);
  for (Pending& p : due) p.complete();
}

bool AddressableLoader::EnsureCatalogue() {
  if (initialized_) return catalogue_ok_;
  initialized_ = true;
  const std::filesystem::path file = root_ / kCatalogueFile;
  std::string text;
  std::string why;
  if (!ReadTextFile(file, &text, &why) || !catalogue_.Parse(text, &why)) {
    Log::Error("Addressables catalogue " + file.string() + " not loaded: " + why);
    catalogue_ = {};
    return catalogue_ok_ = false;
  }
  Log::Info("Addressables ready: " + std::to_string(catalogue_.ruleCount()) + " rules");
  return catalogue_ok_ = true;
}

void AddressableLoader::Initialize(InitializeCallback done) {
  Enqueue([this, done = std::move(done)] {
    const bool ok = EnsureCatalogue();
    if (done) done(ok);
  });
}

std::optional<ResourceLocation> AddressableLoader::Locate(const std::string& address,
                                                          std::string* why) const {
  auto asset_path = catalogue_.Map(address);
  if (!asset_path) {
    *why = "no catalogue rule covers it";
    return std::nullopt;
  }
  auto file = ResolveAssetPath(root_, *asset_path, why);
  if (!file) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) {
    *why = "no file at " + *asset_path;
    return std::nullopt;
  }
  return ResourceLocation{address, *asset_path, *file};
}

void AddressableLoader::LoadResourceLocations(std::string address, LocationsCallback done) {
  Enqueue([this, address = std::move(address), done = std::move(done)] {
    EnsureCatalogue();
    std::vector<ResourceLocation> out;
    std::string why;
    if (auto location = Locate(address, &why)) {
      out.push_back(std::move(*location));
    } else if (auto mapped = catalogue_.Map(address); mapped && !IsSafeAssetPath(*mapped)) {
      // Asking is not an error, but an address that tries to leave the assets is worth a line.
      Log::Warning("Address refused: '" + address + "': " + why);
    }
    if (done) done(std::move(out));
  });
}

AssetLoadResult AddressableLoader::Load(const std::string& address) {
  AssetLoadResult result;
  result.address = address;
  std::string why;
  auto location = Locate(address, &why);
  if (!location) {
    result.error = "cannot load '" + address + "': " + why;
    Log::Error("Asset not loaded: " + result.error);
    return result;
  }
  if (IsPrefabAddress(address)) {
    const std::string shown = ShownName(root_, location->asset_path);
    PrefabLoadResult prefab;
    if (!ReadTextFile(location->file, &result.text, &why)) {
      prefab.errors.push_back({shown, "", why});
      Log::Error("Prefab not loaded: " + prefab.message());
    } else {
      prefab = ParsePrefab(address, location->file, result.text, shown);
      result.text.clear();
    }
    if (!prefab.ok()) {
      result.error = prefab.message();
      return result;
    }
    result.prefab = std::move(prefab.asset);
  } else if (!ReadTextFile(location->file, &result.text, &why)) {
    result.error = "cannot load '" + address + "': " + why;
    Log::Error("Asset not loaded: " + result.error);
    return result;
  }
  result.ok = true;
  return result;
}

PrefabLoadResult AddressableLoader::ParsePrefab(const std::string& address,
                                                const std::filesystem::path& file,
                                                const std::string& text, const std::string& shown) {
  if (auto asset = TakeAhead(address, file, text)) return {std::move(asset), {}};
  // Either logs its own error.
  PrefabLoadResult prefab = cache_ ? cache_->Parse(text, shown) : prefabs_.Parse(text, shown);
  if (prefab.ok()) {
    // Kept as if read ahead: the same level asked for again (a restart) is not parsed again.
    auto loaded = std::make_shared<Ahead>();
    loaded->address = address;
    loaded->file = file;
    loaded->text = text;
    loaded->asset = prefab.asset;
    loaded->started = loaded->done = true;
    if (const auto it = FindAhead(address); it != ahead_.end()) ahead_.erase(it);
    ahead_.push_back(std::move(loaded));
  }
  return prefab;
}

std::vector<std::shared_ptr<AddressableLoader::Ahead>>::iterator AddressableLoader::FindAhead(
    const std::string& address) {
  return std::find_if(ahead_.begin(), ahead_.end(),
                      [&address](const auto& a) { return a->address == address; });
}

std::shared_ptr<const PrefabAsset> AddressableLoader::TakeAhead(const std::string& address,
                                                                const std::filesystem::path& file,
                                                                const std::string& text) {
  const auto it = FindAhead(address);
  if (it == ahead_.end()) return nullptr;
  Ahead& ahead = **it;
  {
    std::unique_lock lock(mutex_);
    if (!ahead.started) {
      // Not begun yet: parsing it here is sooner than waiting for the worker to get to it.
      std::erase(queue_, *it);
      ahead_.erase(it);
      return nullptr;
    }
    work_done_.wait(lock, [&ahead] { return ahead.done; });
  }
  // The bytes compared are the ones just read, so an edit made since the read-ahead is seen.
  if (ahead.asset == nullptr || ahead.file != file || ahead.text != text) return nullptr;
  return ahead.asset;
}

void AddressableLoader::ReadAhead(const std::vector<std::string>& addresses) {
  if (!initialized_ || !catalogue_ok_) return;
  std::vector<std::shared_ptr<Ahead>> named;
  std::vector<std::shared_ptr<Ahead>> fresh;
  for (const std::string& address : addresses) {
    if (!IsPrefabAddress(address)) continue;
    const auto same = [&address](const auto& a) {
      return a->address == address;
    };
    if (std::any_of(named.begin(), named.end(), same)) continue;
    if (const auto it = FindAhead(address); it != ahead_.end()) {
      named.push_back(*it);
      continue;
    }
    auto ahead = std::make_shared<Ahead>();
    ahead->address = address;
    named.push_back(ahead);
    fresh.push_back(std::move(ahead));
  }
  ahead_ = std::move(named);
  {
    std::lock_guard lock(mutex_);
    // What is no longer named is not read (one the worker has begun is finished and dropped).
    std::erase_if(queue_, [this](const auto& queued) {
      return std::find(ahead_.begin(), ahead_.end(), queued) == ahead_.end();
    });
    queue_.insert(queue_.end(), fresh.begin(), fresh.end());
  }
  if (fresh.empty()) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
  work_queued_.notify_one();
}

std::shared_ptr<const PrefabAsset> AddressableLoader::WaitForReadAhead(const std::string& address) {
  const auto it = FindAhead(address);
  if (it == ahead_.end()) return nullptr;
  const Ahead& ahead = **it;
  // Every named prefab is done, being read or queued for the worker.
  std::unique_lock lock(mutex_);
  work_done_.wait(lock, [&ahead] { return ahead.done; });
  return ahead.asset;
}

void AddressableLoader::RunWorker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Ahead> ahead = std::move(queue_.front());
    queue_.pop_front();
    ahead->started = true;
    lock.unlock();
    ReadOneAhead(*ahead);
    lock.lock();
    ahead->done = true;
    work_done_.notify_all();
  }
}

void AddressableLoader::ReadOneAhead(Ahead& ahead) const {
  // On the worker: the catalogue is complete by now and no longer changes; the parse reads
  // only the registry and the (thread-safe) cache.
  try {
    std::string why;
    auto location = Locate(ahead.address, &why);
    if (!location || !ReadTextFile(location->file, &ahead.text, &why)) return;
    ahead.file = location->file;
    const std::string shown = ShownName(root_, location->asset_path);
    ahead.asset = (cache_ ? cache_->ParseQuietly(ahead.text, shown)
                          : prefabs_.ParseQuietly(ahead.text, shown))
                      .asset;
  } catch (...) {
    // Whatever went wrong is the load's to meet and report.
    ahead.asset = nullptr;
  }
}

void AddressableLoader::LoadAsset(std::string address, AssetCallback done) {
  Enqueue([this, address = std::move(address), done = std::move(done)] {
    EnsureCatalogue();
    AssetLoadResult result = Load(address);
    if (done) done(std::move(result));
  });
}

}  // namespace engine
