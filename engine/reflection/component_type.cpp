/*
 * Sets up a component type's table, creating its prototype through the factory, and keeps its
 * bindable methods unique by name.
 */
#include "engine/reflection/component_type.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory, SelfCast self,
                             ConstSelfCast const_self)
    : name_(std::move(name)),
      type_(type),
      factory_(std::move(factory)),
      self_(self),
      const_self_(const_self),
      prototype_(factory_()) {}

bool ComponentType::AddMethod(BindableMethod method) {
  if (FindMethod(method.name) != nullptr) return false;
  methods_.push_back(std::move(method));
  return true;
}

// The pointer leads into methods_, so a later AddMethod may invalidate it.
const BindableMethod* ComponentType::FindMethod(std::string_view name) const {
  for (const BindableMethod& m : methods_) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

}  // namespace engine
