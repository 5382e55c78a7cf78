/*
 * Turns prefab text into a checked PrefabAsset and builds live objects from it. Parsing runs in
 * two passes: TreeParser flattens the object tree into a node list, then ParseQuietly checks each
 * component's fields against that list and pairs each value with its reader. Instantiate walks the
 * same list three times, creating objects, then components, then setting fields, all between
 * BeginConstruction and EndConstruction. Errors gather in a ReadContext, and an asset is handed
 * out only when both passes end without one.
 */
#include "engine/prefab/prefab_loader.h"

#include <exception>
#include <utility>

#include "engine/assets/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefab/json_document.h"
#include "engine/reflection/field_codec.h"
#include "engine/reflection/read_context.h"
#include "engine/reflection/type_registry.h"

namespace engine {
namespace {

using nlohmann::json;

// Keys of a component object that ParseComponents reads itself; ReadFields receives them next to
// the type's own field table.
constexpr std::string_view kComponentKeys[] = {"type", "enabled"};

// First pass: the object tree with its names, transforms and component types, so that the
// second pass can check references against the whole tree. Component objects are moved out of
// the document into the asset.
class TreeParser {
 public:
  TreeParser(const TypeRegistry& registry, ReadContext& ctx, std::vector<PrefabNode>& nodes)
      : registry_(registry), ctx_(ctx), nodes_(nodes) {}

  // Appends the object before descending into its children, so the list is in depth-first order
  // and a parent's index is lower than its children's. Instantiate relies on this. A faulty field
  // records an error and the loop goes on, so one load can report several faults.
  void ParseNode(json& j, int parent, int depth) {
    if (depth > PrefabLoader::kMaxDepth) {
      ctx_.Error("objects nest deeper than " + std::to_string(PrefabLoader::kMaxDepth) + " levels");
      return;
    }
    if (!j.is_object()) return ctx_.TypeMismatch("an object", j);
    // Checked before the append: with 4095 nodes stored one more fits, with 4096 the next object
    // is refused.
    if (nodes_.size() >= PrefabLoader::kMaxObjects) {
      ctx_.Error("more than " + std::to_string(PrefabLoader::kMaxObjects) +
                 " objects in one prefab");
      return;
    }
    // The node is addressed by index because emplace_back, here or in a nested call, may
    // reallocate the list and leave references dangling.
    const std::size_t index = nodes_.size();
    nodes_.emplace_back();
    nodes_[index].parent = parent;
    nodes_[index].json_path = ctx_.pointer();
    if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(index);

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      json& v = it.value();
      auto scope = ctx_.At(key);
      PrefabNode& node = nodes_[index];  // re-fetched: children grow the list
      if (key == "name") {
        codec::ReadString(v, node.name, ctx_);
      } else if (key == "tag") {
        codec::ReadString(v, node.tag, ctx_);
      } else if (key == "layer") {
        ParseLayer(v, node.layer);
      } else if (key == "active") {
        codec::ReadBool(v, node.active, ctx_);
      } else if (key == "transform") {
        ParseTransform(v, node);
      } else if (key == "components") {
        ParseComponents(v, index);
      } else if (key == "children") {
        if (!v.is_array()) {
          ctx_.TypeMismatch("an array", v);
          continue;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
          auto child_scope = ctx_.At(i);
          ParseNode(v[i], static_cast<int>(index), depth + 1);
        }
      } else if (key == "prefab") {
        ctx_.Error("nested prefab instances are not supported; copy the objects in");
      } else {
        ctx_.Error("unknown field '" + key + "' of an object");
      }
    }
  }

 private:
  // Accepts a layer name or a number from 0 to kLayerCount - 1. On failure the node keeps the
  // layer it had.
  void ParseLayer(const json& v, int& layer) {
    if (v.is_string()) {
      if (auto found = registry_.LayerByName(v.get<std::string>())) {
        layer = *found;
      } else {
        ctx_.Error("unknown layer '" + v.get<std::string>() + "'");
      }
      return;
    }
    long long n = 0;
    // A number that ReadInteger turns down must not fall into the type mismatch below, hence the
    // second is_number test.
    if (v.is_number() && codec::ReadInteger(v, 0, TypeRegistry::kLayerCount - 1, &n, ctx_)) {
      layer = static_cast<int>(n);
    } else if (!v.is_number()) {
      ctx_.TypeMismatch("a layer name or number", v);
    }
  }

  void ParseTransform(const json& v, PrefabNode& node) {
    if (!v.is_object()) return ctx_.TypeMismatch("an object", v);
    for (auto it = v.begin(); it != v.end(); ++it) {
      auto scope = ctx_.At(it.key());
      if (it.key() == "position") {
        codec::ReadVec3(it.value(), node.position, ctx_);
      } else if (it.key() == "rotation") {
        double degrees = 0.0;
        if (codec::ReadNumber(it.value(), &degrees, ctx_))
          node.rotation = static_cast<float>(degrees);
      } else if (it.key() == "scale") {
        Vec3 scale = node.scale;
        codec::ReadVec3(it.value(), scale, ctx_);
        // A two-element scale means a flat one, so z becomes 1 rather than whatever the read left
        // there. Dump relies on this when it shortens a scale whose z is 1.
        if (it.value().is_array() && it.value().size() == 2) scale.z = 1.f;
        node.scale = scale;
      } else {
        ctx_.Error("unknown field '" + it.key() + "' of a transform");
      }
    }
  }

  // Adds the valid components of one object to its node in file order. A component skipped by
  // `continue` has already recorded an error, so the asset is refused and the gap never reaches
  // Instantiate.
  void ParseComponents(json& v, std::size_t index) {
    if (!v.is_array()) return ctx_.TypeMismatch("an array", v);
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto scope = ctx_.At(i);
      json& c = v[i];
      if (!c.is_object()) {
        ctx_.TypeMismatch("an object {\"type\": ...}", c);
        continue;
      }
      PrefabComponent entry;
      // Kept as text because the second pass runs after these scopes are gone and needs the path
      // to place its errors.
      entry.json_path = ctx_.pointer();
      {
        // This scope sits in its own block so that it ends before the one for \"enabled\" opens;
        // the two are sibling keys.
        auto type_scope = ctx_.At("type");
        auto type_it = c.find("type");
        if (type_it == c.end()) {
          ctx_.Error("missing 'type'");
          continue;
        }
        if (!type_it->is_string()) {
          ctx_.TypeMismatch("a component type name", *type_it);
          continue;
        }
        entry.type = registry_.Find(type_it->get<std::string>());
        if (entry.type == nullptr) {
          ctx_.Error("unknown component type '" + type_it->get<std::string>() + "'");
          continue;
        }
      }
      if (auto enabled_it = c.find("enabled"); enabled_it != c.end()) {
        auto enabled_scope = ctx_.At("enabled");
        codec::ReadBool(*enabled_it, entry.enabled, ctx_);
      }
      // Moving empties the element in the document, so the type and enabled lookups, which point
      // into it, have to come first.
      entry.data = std::move(c);
      nodes_[index].components.push_back(std::move(entry));
    }
  }

  const TypeRegistry& registry_;
  ReadContext& ctx_;
  std::vector<PrefabNode>& nodes_;
};

}  // namespace

// Adds only the log line; a caller that wants silence uses ParseQuietly.
PrefabLoadResult PrefabLoader::Parse(std::string_view text, const std::string& source) const {
  PrefabLoadResult result = ParseQuietly(text, source);
  if (!result.ok()) Log::Error("Prefab not loaded: " + result.message());
  return result;
}

PrefabLoadResult PrefabLoader::ParseQuietly(std::string_view text,
                                            const std::string& source) const {
  PrefabLoadResult result;
  try {
    // On malformed text the parser fills result.errors and returns nothing, so both passes are
    // skipped and the asset stays null.
    std::optional<json> parsed = engine::ParseJsonDocument(text, source, result.errors);
    if (parsed) {
      json& doc = *parsed;
      auto asset = std::make_shared<PrefabAsset>(source);
      ReadContext tree_ctx(registry_, source);
      TreeParser(registry_, tree_ctx, asset->nodes_).ParseNode(doc, -1, 0);
      result.errors = tree_ctx.TakeErrors();
      // The second pass needs a complete tree: after a failed first pass, references to dropped
      // objects or components would add misleading errors.
      if (result.errors.empty()) {
        // Second pass: every field value and reference, against the complete tree.
        ReadContext ctx(registry_, source, asset.get());
        // The pairs stored in c.fields are raw addresses, the values lying inside c.data. Nodes,
        // components and their JSON must therefore not be moved or edited once this loop has run.
        for (PrefabNode& node : asset->nodes_) {
          for (PrefabComponent& c : node.components) {
            auto scope = ctx.AtPointer(c.json_path);
            // Each value is paired with its reader here, once, for every instance to come.
            ReadFields(c.type->fields(), c.type->name(), c.data, nullptr, ctx, kComponentKeys,
                       [&c](const FieldInfo& info, const json& value) {
                         c.fields.push_back({&info, &value});
                       });
          }
        }
        result.errors = ctx.TakeErrors();
      }
      if (result.errors.empty()) result.asset = std::move(asset);
    }
  } catch (const std::exception& e) {
    // An exception becomes an ordinary load error with an empty path. The asset is still null
    // then, as it is assigned last.
    result.errors.push_back({source, "", std::string("could not be read: ") + e.what()});
  }
  if (!result.ok()) result.asset.reset();
  return result;
}

PrefabLoadResult PrefabLoader::LoadFile(const std::filesystem::path& file) const {
  std::string text;
  std::string why;
  // Parse is not reached when the file can't be read, so this branch writes the log line itself.
  if (!ReadTextFile(file, &text, &why)) {
    PrefabLoadResult result;
    result.errors.push_back({file.string(), "", why});
    Log::Error("Prefab not loaded: " + result.message());
    return result;
  }
  return Parse(text, file.string());
}

GameObject* PrefabLoader::Instantiate(const PrefabAsset& asset, Engine& engine,
                                      GameObject* parent) const {
  if (asset.nodes().empty()) return nullptr;
  if (parent != nullptr && &parent->engine() != &engine) {
    Log::Error("Prefab " + asset.source() +
               " not instantiated: the parent belongs to another engine");
    return nullptr;
  }
  const auto& nodes = asset.nodes();
  // Components sit in one flat list, and first_component holds where each node's run starts. Nodes
  // with 2, 0 and 3 components start at 0, 2 and 2, so component k of node i is at
  // first_component[i] + k.
  ReadContext::Instances instances;
  instances.objects.resize(nodes.size());
  instances.first_component.resize(nodes.size());
  std::size_t component_count = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    instances.first_component[i] = component_count;
    component_count += nodes[i].components.size();
  }
  instances.components.reserve(component_count);

  engine.BeginConstruction();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const PrefabNode& node = nodes[i];
    // The parent's slot is already filled because parents precede children in the list. Only the
    // prefab's root has a negative index and takes the caller's parent.
    GameObject* p =
        node.parent < 0 ? parent : instances.objects[static_cast<std::size_t>(node.parent)];
    GameObject* o = engine.CreateObject(node.name, p);
    o->set_tag(node.tag);
    o->set_layer(node.layer);
    o->transform().SetLocalPosition(node.position);
    o->transform().SetLocalEulerZ(node.rotation);
    o->transform().SetLocalScale(node.scale);
    if (!node.active) o->SetActive(false);
    instances.objects[i] = o;
  }
  // Every component exists before any field is set, so references may point anywhere.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (const PrefabComponent& c : nodes[i].components) {
      // Appended in the same node and component order as the counting loop above, otherwise
      // first_component would point at the wrong entries.
      instances.components.push_back(instances.objects[i]->AddComponent(c.type->Create()));
    }
  }
  // The asset was validated, so reading its values again finds no error: each value is read
  // without building its JSON path, which an error gets afterwards.
  ReadContext ctx(registry_, asset.source(), &asset, &instances);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t k = 0; k < nodes[i].components.size(); ++k) {
      const PrefabComponent& c = nodes[i].components[k];
      Component* component = instances.component(i, k);
      void* target = c.type->Self(component);
      for (const PrefabField& field : c.fields) {
        // A grown error count shows that this field failed; only the errors from that index on get
        // its path prefixed.
        const std::size_t errors_before = ctx.errors().size();
        field.info->read(*field.value, target, ctx);
        if (ctx.errors().size() != errors_before) {
          ctx.PrefixErrorPaths(
              errors_before, c.json_path + "/" + ReadContext::EscapePointerToken(field.info->name));
        }
      }
      if (!c.enabled) component->SetEnabled(false);
    }
  }
  // Must follow the field loop, since ending the batch earlier would let components wake before
  // their fields and references are set.
  engine.EndConstruction();
  if (!ctx.ok()) {
    // The asset was validated; this means a field changed meaning since.
    Log::Error("Prefab instantiated with errors: " + SummarizeErrors(ctx.errors()));
  }
  // The first node is the prefab's root, because ParseNode stores an object ahead of its children.
  return instances.objects.front();
}

PrefabInstanceResult PrefabLoader::Instantiate(const std::filesystem::path& file, Engine& engine,
                                               GameObject* parent) const {
  PrefabLoadResult loaded = LoadFile(file);
  PrefabInstanceResult result;
  // Moving the errors out first is harmless to the check below, as ok() looks only at the asset.
  result.errors = std::move(loaded.errors);
  if (loaded.ok()) result.root = Instantiate(*loaded.asset, engine, parent);
  return result;
}

}  // namespace engine
