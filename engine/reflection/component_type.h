#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflection/bindable_method.h"
#include "engine/reflection/field_table.h"

namespace engine {

// The reflection table of one component type: its prefab name, how to build one, its fields
// and its bindable methods. Built once by TypeRegistry::Register.
class ComponentType {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using SelfCast = void* (*)(Component*);
  using ConstSelfCast = const void* (*)(const Component*);

  ComponentType(std::string name, std::type_index type, Factory factory, SelfCast self,
                ConstSelfCast const_self);

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  std::unique_ptr<Component> Create() const { return factory_(); }
  // A default instance, never attached: it answers "is this a T?" while validating.
  const Component& prototype() const { return *prototype_; }

  // The object the field table reads into and writes from.
  void* Self(Component* c) const { return self_(c); }
  const void* Self(const Component* c) const { return const_self_(c); }

  FieldTable& fields() { return fields_; }
  const FieldTable& fields() const { return fields_; }
  bool AddMethod(BindableMethod method);
  const BindableMethod* FindMethod(std::string_view name) const;
  const std::vector<BindableMethod>& methods() const { return methods_; }

 private:
  std::string name_;
  std::type_index type_;
  Factory factory_;
  SelfCast self_;
  ConstSelfCast const_self_;
  std::unique_ptr<Component> prototype_;
  FieldTable fields_;
  std::vector<BindableMethod> methods_;
};

}  // namespace engine
