#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/game_object.h"

namespace engine {
class Engine;
class PrefabAsset;
class PrefabCache;
class TypeRegistry;
}  // namespace engine

namespace inkway {

// Object templates (the line, cars, smoke trails) are prefab files named by asset path. The
// cache keeps each parsed template per engine, so a car or a line is read from disk once; a
// template that failed to load is remembered too, so a broken file logs once, not per spawn.
class TemplateCache {
 public:
  explicit TemplateCache(std::filesystem::path assets_root) : root_(std::move(assets_root)) {}

  // Null (with one error line per path) when the path is unsafe, missing or broken. A file
  // `shared` parsed before, unchanged, is not parsed again.
  std::shared_ptr<const engine::PrefabAsset> Get(const engine::TypeRegistry& types,
                                                 const engine::AssetRef& ref,
                                                 engine::PrefabCache* shared = nullptr);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const engine::PrefabAsset>> loaded_;
};

// The engine's template cache, added on first use with the addressable loader's assets folder
// (or the one found next to the executable).
TemplateCache& TemplateCacheOf(engine::Engine& engine);

// Builds the template under `parent` (local pose from the template). Null, with an error line,
// when the template or the engine's type registry is missing; the scene is left untouched.
engine::GameObject* SpawnTemplate(engine::Engine& engine, const engine::AssetRef& ref,
                                  engine::GameObject* parent);

// Builds the template under `parent` just before the first of its children named in `before`
// that exists (last when none does), so a screen built on first show draws where the scene
// placed it. Null as SpawnTemplate.
engine::GameObject* SpawnTemplateBefore(engine::Engine& engine, const engine::AssetRef& ref,
                                        engine::GameObject* parent,
                                        const std::vector<std::string>& before);

// Logs that the screen at `root` lacks its `type` and destroys it.
void RefuseScreen(engine::Engine& engine, engine::GameObject& root, const engine::AssetRef& ref,
                  const char* type);

// SpawnTemplateBefore for a screen whose root carries `T` (named `type` in the log): the `T`, or
// null with one error line and nothing left in the scene.
template <class T>
T* SpawnScreen(engine::Engine& engine, const engine::AssetRef& ref, engine::GameObject* parent,
               const std::vector<std::string>& before, const char* type) {
  engine::GameObject* root = SpawnTemplateBefore(engine, ref, parent, before);
  if (root == nullptr) return nullptr;
  if (T* screen = root->GetComponent<T>()) return screen;
  RefuseScreen(engine, *root, ref, type);
  return nullptr;
}

// The template's own name: its file name without the extension ("prefabs/world/line.json"
// gives "line").
std::string TemplateName(const engine::AssetRef& ref);

}  // namespace inkway
