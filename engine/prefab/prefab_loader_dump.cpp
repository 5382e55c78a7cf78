// PrefabLoader::Dump: a live tree back to prefab JSON.
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/component_type.h"
#include "engine/reflection/field_codec.h"
#include "engine/reflection/type_registry.h"
#include "engine/reflection/write_context.h"

namespace engine {
namespace {

using nlohmann::json;

// Writes one object and recurses into its children, using the keys TreeParser reads. Tag, layer,
// active, components and children are left out at their default or when empty; name and transform
// are written every time.
json DumpNode(const GameObject& o, const TypeRegistry& registry, WriteContext& ctx) {
  json node = json::object();
  node["name"] = o.name();
  if (o.tag() != "Untagged") node["tag"] = o.tag();
  if (o.layer() != 0) {
    const std::string& layer = registry.LayerName(o.layer());
    // A layer without a name is written as its number, which ParseLayer also accepts.
    node["layer"] = layer.empty() ? json(o.layer()) : json(layer);
  }
  if (!o.activeSelf()) node["active"] = false;

  const Transform& t = o.transform();
  json transform = json::object();
  const Vec3 p = t.localPosition();
  // A z of 0 is dropped, so (3, 4, 0) is written with two elements and (3, 4, 5) with three.
  transform["position"] = p.z == 0.f ? codec::WriteVec2(p.xy()) : codec::WriteVec3(p);
  transform["rotation"] = codec::FloatToJson(t.localEulerZ());
  const Vec3 s = t.localScale();
  transform["scale"] = s.z == 1.f ? codec::WriteVec2(s.xy()) : codec::WriteVec3(s);
  node["transform"] = std::move(transform);

  json components = json::array();
  for (const auto& c : o.components()) {
    const Component& component = *c;
    // typeid on a reference yields the runtime type, not Component, which is what the registry is
    // asked for.
    const ComponentType* type = registry.Find(std::type_index(typeid(component)));
    if (type == nullptr) continue;
    json entry =
        WriteFields(type->fields(), type->Self(static_cast<const Component*>(c.get())), ctx);
    entry["type"] = type->name();
    if (!c->enabled()) entry["enabled"] = false;
    components.push_back(std::move(entry));
  }
  if (!components.empty()) node["components"] = std::move(components);

  json children = json::array();
  for (const auto& child : o.children()) children.push_back(DumpNode(*child, registry, ctx));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

}  // namespace

json PrefabLoader::Dump(const GameObject& root, std::vector<std::string>* warnings) const {
  // The context gets the dumped root because references are written as paths from it.
  WriteContext ctx(registry_, &root);
  json out = DumpNode(root, registry_, ctx);
  // Assignment replaces whatever the caller's vector held.
  if (warnings != nullptr) *warnings = ctx.warnings();
  return out;
}

}  // namespace engine
