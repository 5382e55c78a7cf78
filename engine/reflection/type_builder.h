#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/reflection/component_type.h"
#include "engine/reflection/field_codec.h"

namespace engine {

class TypeRegistry;

// Builds the field table of a component type or a record from pointers to members, so that
// loading, validating and dumping need no code per type:
//   t.Field("speed", &Car::speed).Field("wheels", &Car::wheels);
// Members of a base class may be bound too (&Vehicle::speed for a Car).
template <class T>
class FieldTableBuilder {
 public:
  FieldTableBuilder(TypeRegistry& registry, FieldTable& table, std::string owner)
      : registry_(registry), table_(table), owner_(std::move(owner)) {}

  template <class X, class C>
  FieldTableBuilder& Field(std::string name, X C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
    X T::*m = member;
    FieldCodec<X>::Prepare(registry_);
    FieldInfo info;
    info.name = std::move(name);
    info.read = [m](const nlohmann::json& j, void* target, ReadContext& ctx) {
      if (target != nullptr) {
        FieldCodec<X>::Read(j, static_cast<T*>(target)->*m, ctx);
      } else {
        X scratch{};
        FieldCodec<X>::Read(j, scratch, ctx);
      }
    };
    info.write = [m](const void* source, WriteContext& ctx) {
      return FieldCodec<X>::Write(static_cast<const T*>(source)->*m, ctx);
    };
    AddField(std::move(info));
    return *this;
  }

  // A field behind accessors, for types that keep their settings private and apply them in
  // setters: t.Property("size", &Box::size, &Box::SetSize). The getter and the setter may be
  // member functions (of the type or a base) or callables taking `const T&` / `T&, X`; the
  // field's kind is what the getter returns. Reading starts from the getter's value (records
  // keep the fields a prefab leaves out) and calls the setter once, only when the value read
  // without error. Dumps write the getter's value.
  template <class Getter, class Setter>
  FieldTableBuilder& Property(std::string name, Getter get, Setter set) {
    using X = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    static_assert(std::is_invocable_v<Setter, T&, X>, "the setter must take the getter's kind");
    FieldCodec<X>::Prepare(registry_);
    FieldInfo info;
    info.name = std::move(name);
    info.read = [get, set](const nlohmann::json& j, void* target, ReadContext& ctx) {
      if (target == nullptr) {
        X scratch{};
        FieldCodec<X>::Read(j, scratch, ctx);
        return;
      }
      T& object = *static_cast<T*>(target);
      X value = std::invoke(get, std::as_const(object));
      const std::size_t errors_before = ctx.errors().size();
      FieldCodec<X>::Read(j, value, ctx);
      if (ctx.errors().size() == errors_before) std::invoke(set, object, std::move(value));
    };
    info.write = [get](const void* source, WriteContext& ctx) {
      return FieldCodec<X>::Write(std::invoke(get, *static_cast<const T*>(source)), ctx);
    };
    AddField(std::move(info));
    return *this;
  }

  // Bounds the number the field just added may take (a count, say): a value outside lo..hi is
  // refused with the field's path, before the field reads it.
  FieldTableBuilder& Range(double lo, double hi) {
    FieldInfo* field = table_.last();
    if (field == nullptr) return *this;
    field->read = [lo, hi, read = std::move(field->read)](const nlohmann::json& j, void* target,
                                                          ReadContext& ctx) {
      if (j.is_number() && !(j.get<double>() >= lo && j.get<double>() <= hi)) {
        ctx.Error(j.dump() + " is outside " + codec::FormatRange(lo, hi));
        return;
      }
      read(j, target, ctx);
    };
    return *this;
  }

 private:
  void AddField(FieldInfo info) {
    if (IsReserved(info.name)) {
      Log::Error(owner_ + ": field name '" + info.name + "' is reserved by the prefab format");
      return;
    }
    const std::string field_name = info.name;
    if (!table_.Add(std::move(info))) {
      Log::Error(owner_ + ": field '" + field_name + "' is registered twice");
    }
  }
  bool IsReserved(const std::string& name) const {
    return std::is_base_of_v<Component, T> && (name == "type" || name == "enabled");
  }

  TypeRegistry& registry_;
  FieldTable& table_;
  std::string owner_;
};

template <class R>
using RecordBuilder = FieldTableBuilder<R>;

// Builds a component type's table: fields, plus the methods prefab events may call.
//   t.Method("DropSpikes", &Trap::DropSpikes);   // void(), or one int/float/bool/string
template <class T>
class TypeBuilder : public FieldTableBuilder<T> {
 public:
  TypeBuilder(TypeRegistry& registry, ComponentType& type)
      : FieldTableBuilder<T>(registry, type.fields(), type.name()), type_(type) {}

  template <class C>
  TypeBuilder& Method(std::string name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    void (T::*m)() = method;
    AddMethod({std::move(name), MethodArgKind::None, [m](Component& c, const MethodArg&) {
                 (static_cast<T&>(c).*m)();
               }});
    return *this;
  }

  template <class C, class A>
  TypeBuilder& Method(std::string name, void (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    constexpr MethodArgKind kind = KindOf<Arg>();
    static_assert(kind != MethodArgKind::None, "bindable methods take int, float, bool or string");
    void (T::*m)(A) = method;
    AddMethod({std::move(name), kind, [m](Component& c, const MethodArg& arg) {
                 const Arg* v = std::get_if<Arg>(&arg);
                 (static_cast<T&>(c).*m)(v ? *v : Arg{});
               }});
    return *this;
  }

  // Fields return the derived builder so Field and Method chain in any order.
  template <class X, class C>
  TypeBuilder& Field(std::string name, X C::*member) {
    FieldTableBuilder<T>::Field(std::move(name), member);
    return *this;
  }
  template <class Getter, class Setter>
  TypeBuilder& Property(std::string name, Getter get, Setter set) {
    FieldTableBuilder<T>::Property(std::move(name), std::move(get), std::move(set));
    return *this;
  }

 private:
  template <class A>
  static constexpr MethodArgKind KindOf() {
    if constexpr (std::is_same_v<A, int>) return MethodArgKind::Int;
    if constexpr (std::is_same_v<A, float>) return MethodArgKind::Float;
    if constexpr (std::is_same_v<A, bool>) return MethodArgKind::Bool;
    if constexpr (std::is_same_v<A, std::string>) return MethodArgKind::String;
    return MethodArgKind::None;
  }
  void AddMethod(BindableMethod method) {
    const std::string name = method.name;
    if (!type_.AddMethod(std::move(method))) {
      Log::Error(type_.name() + ": method '" + name + "' is registered twice");
    }
  }

  ComponentType& type_;
};

}  // namespace engine
