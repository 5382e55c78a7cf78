/*
 * Keeps the tables that component types, records and layers are looked up in. Registering a
 * component runs CanRegister first, then fills its field table, and only then calls Add, so a
 * refused name or type leaves nothing behind. Lookups report a miss with null, nullopt or an empty
 * string.
 */
#include "engine/reflection/type_registry.h"

#include "engine/core/log.h"

namespace engine {

TypeRegistry::TypeRegistry() {
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
}

bool TypeRegistry::CanRegister(const std::string& name, std::type_index type) const {
  // References are written "path#Type", so a '#' inside a type name would make them ambiguous to
  // split.
  if (name.empty() || name.find('#') != std::string::npos) {
    Log::Error("Component type name '" + name + "' is not usable in prefabs");
    return false;
  }
  if (by_name_.contains(name)) {
    Log::Error("Component type '" + name + "' is registered twice");
    return false;
  }
  if (by_type_.contains(type)) {
    Log::Error("Component type '" + name + "' is already registered as '" +
               by_type_.at(type)->name() + "'");
    return false;
  }
  return true;
}

// Relies on CanRegister having passed: with a name already taken, emplace would keep the old entry
// and by_type_ would point at a destroyed type.
void TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
  by_type_[type->type()] = type.get();
  const std::string name = type->name();
  by_name_.emplace(name, std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

bool TypeRegistry::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
  const auto slot = static_cast<std::size_t>(layer);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // Names stay unique so that LayerByName has one answer; giving a slot its current name again
    // succeeds.
    if (i != slot && layers_[i] == name) return false;
  }
  layers_[slot] = std::move(name);
  return true;
}

std::optional<int> TypeRegistry::LayerByName(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i) {
    const std::string& layer = layers_[static_cast<std::size_t>(i)];
    // Unnamed slots hold empty strings, so an empty query must not match them.
    if (!layer.empty() && layer == name) return i;
  }
  return std::nullopt;
}

const std::string& TypeRegistry::LayerName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? layers_[static_cast<std::size_t>(layer)] : kNone;
}

const FieldTable* TypeRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : it->second.get();
}

FieldTable* TypeRegistry::AddRecord(std::type_index type) {
  if (records_.contains(type)) return nullptr;
  auto table = std::make_unique<FieldTable>();
  // The table lives on the heap, so this pointer stays good as the map grows.
  FieldTable* raw = table.get();
  records_.emplace(type, std::move(table));
  return raw;
}

}  // namespace engine
