#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/reflection/component_type.h"
#include "engine/reflection/type_builder.h"

namespace engine {

template <class T>
concept SelfReflecting = requires(TypeBuilder<T>& t) {
  T::Reflect(t);
};

// The reflection tables of every component type prefabs can name, the record tables their
// fields use, and the layer names. One per engine, added as a service:
//   auto& types = engine.AddService(std::make_unique<TypeRegistry>());
//   types.Register<Car>("Car");   // Car has static void Reflect(TypeBuilder<Car>&)
class TypeRegistry {
 public:
  static constexpr int kLayerCount = 32;

  TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T under `name`, its table built by T::Reflect when it has one. A name or type
  // registered twice is refused with an error line.
  template <class T>
  bool Register(std::string name) {
    if constexpr (SelfReflecting<T>) {
      return Register<T>(std::move(name), [](TypeBuilder<T>& t) { T::Reflect(t); });
    } else {
      return Register<T>(std::move(name), [](TypeBuilder<T>&) {});
    }
  }
  // Registers T with a table built by `reflect` (for types that cannot carry Reflect).
  template <class T, class Fn>
  bool Register(std::string name, Fn&& reflect) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered by name");
    static_assert(std::is_default_constructible_v<T>, "prefabs build components by name");
    if (!CanRegister(name, typeid(T))) return false;
    auto type = std::make_unique<ComponentType>(
        std::move(name), typeid(T), [] { return MakeComponent<T>(); },
        [](Component* c) -> void* { return static_cast<T*>(c); },
        [](const Component* c) -> const void* { return static_cast<const T*>(c); });
    TypeBuilder<T> builder(*this, *type);
    reflect(builder);
    Add(std::move(type));
    return true;
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::size_t size() const { return by_name_.size(); }

  // Layers 0..31; 0 is "Default". The physics module names the rest.
  bool SetLayerName(int layer, std::string name);
  std::optional<int> LayerByName(std::string_view name) const;
  const std::string& LayerName(int layer) const;  // empty when unnamed

  // Record tables, filled as fields of record kinds are registered.
  const FieldTable* FindRecord(std::type_index type) const;
  FieldTable* AddRecord(std::type_index type);  // null when the type has one already

 private:
  bool CanRegister(const std::string& name, std::type_index type) const;
  void Add(std::unique_ptr<ComponentType> type);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> by_name_;
  std::map<std::type_index, const ComponentType*> by_type_;
  std::map<std::type_index, std::unique_ptr<FieldTable>> records_;
  std::array<std::string, kLayerCount> layers_;
};

}  // namespace engine
