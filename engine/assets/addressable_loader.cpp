#include "engine/assets/addressable_loader.h"

#include "engine/assets/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AddressableLoader::AddressableLoader(Engine& engine, const TypeRegistry& registry,
                                     std::filesystem::path assets_root,
                                     std::shared_ptr<PrefabCache> cache)
    : engine_(engine),
      prefabs_(registry),
      cache_(std::move(cache)),
      root_(std::move(assets_root)) {}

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

AssetLoadResult AddressableLoader::Load(const std::string& address) const {
  AssetLoadResult result;
  result.address = address;
  std::string why;
  auto location = Locate(address, &why);
  if (!location) {
    result.error = "cannot load '" + address + "': " + why;
    Log::Error("Asset not loaded: " + result.error);
    return result;
  }
  if (address.ends_with(".prefab")) {
    // Messages name the file as it sits in the repository: "assets/levels/level_3.json".
    std::filesystem::path root_name = root_.filename();
    if (root_name.empty()) root_name = root_.parent_path().filename();
    const std::string shown = (root_name / location->asset_path).string();
    PrefabLoadResult prefab;
    if (!ReadTextFile(location->file, &result.text, &why)) {
      prefab.errors.push_back({shown, "", why});
      Log::Error("Prefab not loaded: " + prefab.message());
    } else {
      // Either logs its own error.
      prefab = cache_ ? cache_->Parse(result.text, shown) : prefabs_.Parse(result.text, shown);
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

void AddressableLoader::LoadAsset(std::string address, AssetCallback done) {
  Enqueue([this, address = std::move(address), done = std::move(done)] {
    EnsureCatalogue();
    AssetLoadResult result = Load(address);
    if (done) done(std::move(result));
  });
}

}  // namespace engine
