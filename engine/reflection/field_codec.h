/*
 * Chooses at compile time how a field's C++ type is read from and written to JSON. Simple kinds
 * forward to the functions in `codec`, while lists, maps and records call the codecs of their
 * parts, so nested types compose. Prepare runs down the same nesting and registers record tables;
 * it has to run before a record is read or written, since both look the table up. Errors go to the
 * ReadContext with the current path, so Read returns nothing.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/bound_event.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/field_table.h"
#include "engine/reflection/read_context.h"
#include "engine/reflection/write_context.h"

namespace engine {

// Declarations suffice here: the registry is only passed by reference, and the builder is needed
// in full only where a record codec is instantiated.
class TypeRegistry;
template <class T>
class FieldTableBuilder;

// FieldCodec<X> reads and writes one field kind. Each has
//   static void Prepare(TypeRegistry&);   // registers the record tables X needs
//   static void Read(const nlohmann::json&, X&, ReadContext&);   // reports errors in ctx
//   static nlohmann::json Write(const X&, WriteContext&);
// A field of a kind with no codec does not compile.
template <class X>
struct FieldCodec;

// Non-template halves of the codecs.
namespace codec {
// Bounds every prefab value keeps, so no file can hand the physics or the renderer a number or
// an amount it cannot take (docs/prefab_format.md lists them).
inline constexpr double kMaxFieldMagnitude = 100000.0;
// Applies to each list or map by itself, not to the total over nested ones.
inline constexpr std::size_t kMaxFieldListEntries = 64;
// False (with an error) for a list or map longer than kMaxFieldListEntries.
bool CheckListSize(const nlohmann::json& j, ReadContext& ctx);
std::string FormatRange(double lo, double hi);  // "0..1000"
// The bounds are inclusive and `out` is written only on success, as with ReadNumber.
bool ReadInteger(const nlohmann::json& j, long long lo, long long hi, long long* out,
                 ReadContext& ctx);
bool ReadNumber(const nlohmann::json& j, double* out, ReadContext& ctx);
// The float as the shortest decimal that reads back to it, so dumps stay tidy.
double FloatToJson(float value);
void ReadBool(const nlohmann::json& j, bool& out, ReadContext& ctx);
void ReadString(const nlohmann::json& j, std::string& out, ReadContext& ctx);
void ReadVec2(const nlohmann::json& j, Vec2& out, ReadContext& ctx);
void ReadVec3(const nlohmann::json& j, Vec3& out, ReadContext& ctx);
void ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx);
nlohmann::json WriteVec2(Vec2 v);
nlohmann::json WriteVec3(Vec3 v);
nlohmann::json WriteColor(Color c);
void ReadAssetRef(const nlohmann::json& j, AssetRef& out, ReadContext& ctx);
// `index` is a position in `names`, not the enum's value, and is set only when a name matches.
bool ReadEnum(const nlohmann::json& j, const std::vector<std::string_view>& names,
              std::size_t* index, ReadContext& ctx);
void ReadObjectRef(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx);
nlohmann::json WriteObjectRef(const GameObject* object, WriteContext& ctx);
// `wanted` only words the error; `accepts` is what decides whether a component fits.
Component* ReadComponentRef(const nlohmann::json& j, std::string_view wanted,
                            const std::function<bool(const Component&)>& accepts, ReadContext& ctx);
nlohmann::json WriteComponentRef(const Component* component, WriteContext& ctx);
void ReadBoundEvent(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx);
nlohmann::json WriteBoundEvent(const BoundEvent& event, WriteContext& ctx);
// Record tables live in the registry, keyed by type.
const FieldTable* FindRecordTable(const TypeRegistry& registry, std::type_index type);
FieldTable* AddRecordTable(TypeRegistry& registry, std::type_index type);  // null: already there
// The registered name of a component type, for messages (text the registry keeps).
std::string_view TypeNameOf(const TypeRegistry& registry, std::type_index type);
}  // namespace codec

// Covers the integer types; bool is integral in C++ too, and is left to its own codec.
template <class X>
requires std::integral<X> &&(!std::same_as<X, bool>)struct FieldCodec<X> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, X& out, ReadContext& ctx) {
    // The limits come from the field's own type: an 8-bit unsigned field takes 0..255, so 300 is
    // an error and the field keeps its value instead of wrapping to 44.
    constexpr long long lo = static_cast<long long>(std::numeric_limits<X>::min());
    // Capped because a 64-bit unsigned maximum does not fit in long long; such a field takes
    // values up to 2^63 - 1.
    constexpr long long hi = static_cast<long long>(std::min<unsigned long long>(
        std::numeric_limits<X>::max(), std::numeric_limits<long long>::max()));
    long long v = 0;
    if (codec::ReadInteger(j, lo, hi, &v, ctx)) out = static_cast<X>(v);
  }
  static nlohmann::json Write(const X& v, WriteContext&) { return v; }
};

// Both widths share the magnitude limit of ReadNumber. It lies far below the largest float, so
// narrowing cannot produce infinity.
template <std::floating_point X>
struct FieldCodec<X> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, X& out, ReadContext& ctx) {
    double v = 0.0;
    if (codec::ReadNumber(j, &v, ctx)) out = static_cast<X>(v);
  }
  static nlohmann::json Write(const X& v, WriteContext&) {
    // Only float needs the detour through its shortest text; a double goes into JSON without
    // widening.
    if constexpr (std::is_same_v<X, float>) {
      return codec::FloatToJson(v);
    } else {
      return static_cast<double>(v);
    }
  }
};

template <>
struct FieldCodec<bool> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
    codec::ReadBool(j, out, ctx);
  }
  static nlohmann::json Write(const bool& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
    codec::ReadString(j, out, ctx);
  }
  static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, Vec2& out, ReadContext& ctx) {
    codec::ReadVec2(j, out, ctx);
  }
  static nlohmann::json Write(const Vec2& v, WriteContext&) { return codec::WriteVec2(v); }
};

template <>
struct FieldCodec<Vec3> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, Vec3& out, ReadContext& ctx) {
    codec::ReadVec3(j, out, ctx);
  }
  static nlohmann::json Write(const Vec3& v, WriteContext&) { return codec::WriteVec3(v); }
};

template <>
struct FieldCodec<Color> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    codec::ReadColor(j, out, ctx);
  }
  static nlohmann::json Write(const Color& v, WriteContext&) { return codec::WriteColor(v); }
};

// No asset is written as an empty string, which the reader takes as an empty reference again.
template <>
struct FieldCodec<AssetRef> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, AssetRef& out, ReadContext& ctx) {
    codec::ReadAssetRef(j, out, ctx);
  }
  static nlohmann::json Write(const AssetRef& v, WriteContext&) { return v.path; }
};

template <>
struct FieldCodec<BoundEvent> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx) {
    codec::ReadBoundEvent(j, out, ctx);
  }
  static nlohmann::json Write(const BoundEvent& v, WriteContext& ctx) {
    return codec::WriteBoundEvent(v, ctx);
  }
};

// Enums by name; the name table comes from EnumNames(E) found next to the enum.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e).begin()->name } -> std::convertible_to<std::string_view>;
};

// The E{} argument serves to select the EnumNames overload of this enum.
template <NamedEnum E>
struct FieldCodec<E> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
    // The usual case is settled by walking the table directly, without building the list of names
    // that the error message needs.
    if (j.is_string()) {
      const std::string& name = j.get_ref<const std::string&>();
      for (const auto& entry : EnumNames(E{})) {
        if (entry.name == name) {
          out = entry.value;
          return;
        }
      }
    }
    // Not a name of the table: the shared reader words the error.
    std::vector<std::string_view> names;
    // Reached for a non-string or an unknown name. ReadEnum searches the same names, so it fails
    // again and reports; `index` is not used.
    for (const auto& entry : EnumNames(E{})) names.push_back(entry.name);
    std::size_t index = 0;
    codec::ReadEnum(j, names, &index, ctx);
  }
  static nlohmann::json Write(const E& v, WriteContext&) {
    // If two names share a value, the first in the table is written.
    for (const auto& entry : EnumNames(E{})) {
      if (entry.value == v) return std::string(entry.name);
    }
    return static_cast<long long>(v);  // a value outside the table: keep it visible
  }
};

// Only the path is stored. Reading can leave null without an error when the context checks
// references but has no instances.
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
    codec::ReadObjectRef(j, out, ctx);
  }
  static nlohmann::json Write(const Ref<GameObject>& v, WriteContext& ctx) {
    return codec::WriteObjectRef(v.get(), ctx);
  }
};

// References to components: "path" (first component that is a T) or "path#Type".
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
    // The name is used for messages such as "has no Collider component"; the type test itself is
    // done by IsA.
    const std::string_view wanted = codec::TypeNameOf(ctx.registry(), typeid(T));
    Component* c = codec::ReadComponentRef(j, wanted, &IsA, ctx);
    // ReadComponentRef returns null or a component IsA accepted, so the cast does not turn a valid
    // reference into null. A failed read clears the field.
    out = dynamic_cast<T*>(c);
  }
  static nlohmann::json Write(const Ref<T>& v, WriteContext& ctx) {
    return codec::WriteComponentRef(v.get(), ctx);
  }

 private:
  // Also run on a type's prototype when there are no instances, so it should depend on the type
  // alone and not on a component's state.
  static bool IsA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&c) != nullptr;
    }
  }
};

// The list is replaced, not merged. A wrong type or too many entries is found before clear(), so
// the old list survives those errors.
template <class X>
struct FieldCodec<std::vector<X>> {
  // Passed on to the element type, so that a list of records gets its table registered.
  static void Prepare(TypeRegistry& r) { FieldCodec<X>::Prepare(r); }
  static void Read(const nlohmann::json& j, std::vector<X>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.TypeMismatch("an array", j);
    if (!codec::CheckListSize(j, ctx)) return;
    out.clear();
    // The size was checked above, so a file cannot make this reserve more than 64 elements.
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.At(i);
      X item{};
      FieldCodec<X>::Read(j[i], item, ctx);
      // Pushed even if its read failed: the default value holds the place, and later elements keep
      // the index they have in the file.
      out.push_back(std::move(item));
    }
  }
  static nlohmann::json Write(const std::vector<X>& v, WriteContext& ctx) {
    // Starts as an array because a default json value is null, and an empty list would then be
    // refused on reading.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : v) out.push_back(FieldCodec<X>::Write(item, ctx));
    return out;
  }
};

// Same rules as the list: replaced as a whole once type and size pass, with a default value kept
// for an entry that failed.
template <class X>
struct FieldCodec<std::map<std::string, X>> {
  static void Prepare(TypeRegistry& r) { FieldCodec<X>::Prepare(r); }
  static void Read(const nlohmann::json& j, std::map<std::string, X>& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.TypeMismatch("an object", j);
    if (!codec::CheckListSize(j, ctx)) return;
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto scope = ctx.At(it.key());
      X item{};
      FieldCodec<X>::Read(it.value(), item, ctx);
      // Keys of a JSON object are unique and the map was just cleared, so emplace does not meet a
      // duplicate.
      out.emplace(it.key(), std::move(item));
    }
  }
  static nlohmann::json Write(const std::map<std::string, X>& v, WriteContext& ctx) {
    // An explicit object, so an empty map is written as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : v) out[key] = FieldCodec<X>::Write(item, ctx);
    return out;
  }
};

// Records: plain structs with `static void Reflect(engine::RecordBuilder<R>&)`.
template <class R>
concept ReflectedRecord =
    std::is_class_v<R> && !std::is_base_of_v<Component, R> && requires(FieldTableBuilder<R> & b) {
  R::Reflect(b);
};

// Treats a nested struct as an object with its own field table. Without a table Read does nothing
// and Write yields {}, which is why Prepare must come first.
template <ReflectedRecord R>
struct FieldCodec<R> {
  static void Prepare(TypeRegistry& r) {
    // The table is added before Reflect fills it. A record that contains a list of itself then
    // finds the entry on the inner call and stops instead of recursing forever.
    FieldTable* table = codec::AddRecordTable(r, typeid(R));
    if (table == nullptr) return;  // known already (or being built: recursive records)
    FieldTableBuilder<R> builder(r, *table, "record");
    R::Reflect(builder);
  }
  // Keys missing from the JSON keep the value already in `out`, so a record's own defaults apply.
  static void Read(const nlohmann::json& j, R& out, ReadContext& ctx) {
    if (const FieldTable* table = codec::FindRecordTable(ctx.registry(), typeid(R))) {
      ReadFields(*table, "record", j, &out, ctx);
    }
  }
  static nlohmann::json Write(const R& v, WriteContext& ctx) {
    const FieldTable* table = codec::FindRecordTable(ctx.registry(), typeid(R));
    return table ? WriteFields(*table, &v, ctx) : nlohmann::json::object();
  }
};

}  // namespace engine
