/*
 * Turns an asset reference into live objects: a per-engine cache maps the path to a parsed prefab,
 * and the spawn functions instantiate that prefab under a parent, optionally moving it ahead of a
 * named sibling. The cache is reached as an engine service, so repeated spawns of one path share
 * one parsed asset. Failures come back as null, which callers have to test before using the
 * result.
 */
#include "game/world/template_spawner.h"

#include "engine/assets/addressable_loader.h"
#include "engine/assets/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"
#include "game/game_services.h"

namespace inkway {

std::shared_ptr<const engine::PrefabAsset> TemplateCache::Get(const engine::TypeRegistry& types,
                                                              const engine::AssetRef& ref,
                                                              engine::PrefabCache* shared) {
  // A stored null is a hit as well, which is why the entry's presence is tested and not its
  // pointer. The key is the path text as written, so two spellings of one file get two entries.
  if (auto it = loaded_.find(ref.path); it != loaded_.end()) return it->second;
  std::shared_ptr<const engine::PrefabAsset> asset;
  std::string why;
  if (auto file = engine::ResolveAssetPath(root_, ref.path, &why)) {
    // Either logs what was wrong with the file.
    asset =
        shared ? shared->LoadFile(*file).asset : engine::PrefabLoader(types).LoadFile(*file).asset;
  } else {
    engine::Log::Error("Template '" + ref.path + "' not loaded: " + why);
  }
  loaded_[ref.path] = asset;
  return asset;
}

TemplateCache& TemplateCacheOf(engine::Engine& engine) {
  if (auto* cache = engine.service<TemplateCache>()) return *cache;
  return engine.AddService<TemplateCache>(
      std::make_unique<TemplateCache>(Services(engine).assets.assets_root()));
}

engine::GameObject* SpawnTemplate(engine::Engine& engine, const engine::AssetRef& ref,
                                  engine::GameObject* parent) {
  if (ref.empty()) {
    engine::Log::Error("Template not spawned: no template set");
    return nullptr;
  }
  const engine::TypeRegistry& types = Services(engine).types;
  auto asset = TemplateCacheOf(engine).Get(types, ref, engine.service<engine::PrefabCache>());
  if (!asset) return nullptr;
  return engine::PrefabLoader(types).Instantiate(*asset, engine, parent);
}

engine::GameObject* SpawnTemplateBefore(engine::Engine& engine, const engine::AssetRef& ref,
                                        engine::GameObject* parent,
                                        const std::vector<std::string>& before) {
  engine::GameObject* root = SpawnTemplate(engine, ref, parent);
  if (root == nullptr || parent == nullptr) return root;
  // The order of `before` decides, not the order of the children. With children A, B and the new
  // root at index 2, the list {"B", "A"} finds B first and moves the root to index 1, giving A,
  // root, B.
  for (const std::string& name : before) {
    const engine::GameObject* next = parent->FindChild(name);
    // The new root is already a child here, so the lookup can return it when the template bears a
    // listed name. It cannot be its own anchor, so the next name is tried.
    if (next == nullptr || next == root) continue;
    // The root is the last child, so the sibling's index is where it goes.
    root->SetSiblingIndex(next->siblingIndex());
    break;
  }
  return root;
}

void RefuseScreen(engine::Engine& engine, engine::GameObject& root, const engine::AssetRef& ref,
                  const char* type) {
  engine::Log::Error("Screen " + ref.path + " has no " + type + " at its root");
  engine.Destroy(&root);
}

std::string TemplateName(const engine::AssetRef& ref) {
  // Only the last extension goes: "a/b.prefab.json" gives "b.prefab".
  return std::filesystem::path(ref.path).stem().string();
}

}  // namespace inkway
