/*
 * Converts single field values between JSON and engine types. Readers check the JSON, report
 * trouble to the ReadContext and then store; writers go the other way and warn when a reference
 * cannot be expressed. Scalars, vectors, colours and asset paths are checked before the field is
 * assigned, so a refused value leaves the old one in place. Object references and bound events are
 * cleared first, so a failed one does not keep its old target. References are looked up by the
 * context, which may only check them and hand back null.
 */
#include "engine/reflection/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/asset_paths.h"
#include "engine/reflection/type_registry.h"

namespace engine::codec {
namespace {

// Both letter cases count. A character that is no hex digit gives -1, so callers test for a
// negative result before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes '#' and three or four byte pairs. Alpha starts at 1, so "#FF8000" gives (1, 128/255, 0,
// 1). `out` is assigned after the last pair has parsed, so a bad digit leaves it alone.
bool ParseHexColor(std::string_view s, Color& out) {
  // The length test comes first, so neither s[0] nor a digit pair is read past the end of a short
  // string.
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  // Nine characters make (9 - 1) / 2 = 4 pairs; the last one sits at positions 7 and 8.
  for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const int hi = HexDigit(s[1 + 2 * i]);
    const int lo = HexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// The byte a channel is, when it is exactly one (colours written as hex read back the same).
int ExactByte(float channel) {
  // 128/255 scales back to 128 and is accepted. 0.5 scales to 127.5 and rounds to 128, but 128/255
  // is not 0.5, so the result is -1.
  const float scaled = std::round(channel * 255.f);
  if (scaled < 0.f || scaled > 255.f) return -1;
  // NaN gets past the range test above, but fails this comparison because it equals nothing, and
  // so gives -1 too.
  return static_cast<float>(scaled) / 255.f == channel ? static_cast<int>(scaled) : -1;
}

// A number a field may take (finite, within kMaxFieldMagnitude); false leaves `out` alone.
bool NumberInRange(const nlohmann::json& j, double* out) {
  if (!j.is_number()) return false;
  const double value = j.get<double>();
  // Coordinates, sizes, speeds and forces far beyond any screen reach the physics as
  // non-finite or degenerate values; no field of a level needs them.
  if (!std::isfinite(value) || std::abs(value) > kMaxFieldMagnitude) return false;
  *out = value;
  return true;
}

// `out` needs room for max_size floats. Entries beyond the array's length are not touched, so
// callers preset their defaults there. A failure can come after some entries are written, which is
// why callers pass a local array and copy it on success.
bool ReadFloatArray(const nlohmann::json& j, std::size_t min_size, std::size_t max_size,
                    std::string_view expected, float* out, ReadContext& ctx) {
  if (!j.is_array() || j.size() < min_size || j.size() > max_size) {
    if (j.is_array()) {
      ctx.Error("expected " + std::string(expected) + ", got an array of " +
                std::to_string(j.size()));
    } else {
      ctx.TypeMismatch(expected, j);
    }
    return false;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    double value = 0.0;
    // Only a refused number needs its place in the path, for the message.
    if (!NumberInRange(j[i], &value)) {
      auto scope = ctx.At(i);
      // Repeats the failed check so that ReadNumber words the error, now with the element's index
      // in the path.
      if (!ReadNumber(j[i], &value, ctx)) return false;
    }
    out[i] = static_cast<float>(value);
  }
  return true;
}

}  // namespace

// Reads an integer within lo..hi, both ends included, from any of the three ways the JSON library
// stores a number. `out` is written on success only.
bool ReadInteger(const nlohmann::json& j, long long lo, long long hi, long long* out,
                 ReadContext& ctx) {
  long long v = 0;
  // is_number_integer() is also true for unsigned values, so those are excluded here and get their
  // own branch.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    v = j.get<long long>();
  } else if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    // Compared while still unsigned: a value above the long long range would turn negative in the
    // cast below and slip under the upper bound.
    if (u > static_cast<unsigned long long>(hi)) {
      ctx.Error("integer out of range");
      return false;
    }
    v = static_cast<long long>(u);
  } else if (j.is_number_float()) {
    // 3.0 is an integer; 3.5 is not.
    const double d = j.get<double>();
    // NaN is unequal to itself, so the first test refuses it; infinities fail the bounds.
    if (std::trunc(d) != d || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
      ctx.Error("expected an integer, got " + j.dump());
      return false;
    }
    v = static_cast<long long>(d);
  } else {
    ctx.TypeMismatch("an integer", j);
    return false;
  }
  // The signed branch has checked neither bound yet, and the unsigned one only the upper, so both
  // meet here.
  if (v < lo || v > hi) {
    ctx.Error("integer out of range");
    return false;
  }
  *out = v;
  return true;
}

// Success is silent and failure adds exactly one error: either the wrong JSON type or a number
// beyond the limit. `out` keeps its value on failure.
bool ReadNumber(const nlohmann::json& j, double* out, ReadContext& ctx) {
  if (NumberInRange(j, out)) return true;
  if (!j.is_number()) {
    ctx.TypeMismatch("a number", j);
  } else {
    ctx.Error(j.dump() + " is outside the range a number may take (" +
              FormatRange(-kMaxFieldMagnitude, kMaxFieldMagnitude) + ")");
  }
  return false;
}

// %g drops trailing zeros and keeps six significant digits: 100000 prints as "100000", but 1000000
// as "1e+06".
std::string FormatRange(double lo, double hi) {
  const auto text = [](double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return std::string(buffer);
  };
  return text(lo) + ".." + text(hi);
}

// size() counts array elements or object members, so one check serves lists and maps. 64 entries
// pass, 65 do not.
bool CheckListSize(const nlohmann::json& j, ReadContext& ctx) {
  if (j.size() <= kMaxFieldListEntries) return true;
  ctx.Error("a list of " + std::to_string(j.size()) + " entries; at most " +
            std::to_string(kMaxFieldListEntries) + " are allowed");
  return false;
}

// Widening 0.1f directly gives 0.10000000149011612. Printing the float as its shortest text,
// "0.1", and parsing that as a double gives 0.1, which still narrows to the same float.
double FloatToJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; a dump stays loadable
  char buffer[32];
  // One byte is held back for the terminator, because to_chars writes none and strtod needs it.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// Strict: 0, 1 and "true" are type errors, not booleans.
void ReadBool(const nlohmann::json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) return ctx.TypeMismatch("a boolean", j);
  out = j.get<bool>();
}

void ReadString(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) return ctx.TypeMismatch("a string", j);
  out = j.get<std::string>();
}

void ReadVec2(const nlohmann::json& j, Vec2& out, ReadContext& ctx) {
  float v[2] = {};
  if (ReadFloatArray(j, 2, 2, "[x, y]", v, ctx)) out = {v[0], v[1]};
}

// With two numbers the third entry of `v` stays 0, so [3, 4] sets z to 0 instead of keeping the
// old z.
void ReadVec3(const nlohmann::json& j, Vec3& out, ReadContext& ctx) {
  float v[3] = {};
  if (ReadFloatArray(j, 2, 3, "[x, y] or [x, y, z]", v, ctx)) out = {v[0], v[1], v[2]};
}

// Accepts hex text or an array. Hex bytes divided by 255 already lie in 0..1, so only the array
// form needs the channel check. A three-number array keeps the preset alpha of 1.
void ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (!ParseHexColor(j.get_ref<const std::string&>(), out)) {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() +
                "\"");
    }
    return;
  }
  float v[4] = {1.f, 1.f, 1.f, 1.f};
  if (!ReadFloatArray(j, 3, 4, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])", v, ctx)) return;
  for (float channel : v) {
    if (!(channel >= 0.f && channel <= 1.f)) {
      ctx.Error("colour channels go from 0 to 1");
      return;
    }
  }
  out = {v[0], v[1], v[2], v[3]};
}

nlohmann::json WriteVec2(Vec2 v) {
  return nlohmann::json::array({FloatToJson(v.x), FloatToJson(v.y)});
}

nlohmann::json WriteVec3(Vec3 v) {
  return nlohmann::json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
}

// Prefers hex text, but only if each channel is exactly a byte; otherwise rounding would change
// the colour, so the channels are written as numbers. (1, 0.5, 0, 1) therefore becomes an array.
nlohmann::json WriteColor(Color c) {
  const int bytes[4] = {ExactByte(c.r), ExactByte(c.g), ExactByte(c.b), ExactByte(c.a)};
  if (bytes[0] >= 0 && bytes[1] >= 0 && bytes[2] >= 0 && bytes[3] >= 0) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "#";
    // Full alpha is left out, since the reader supplies 1 for a missing pair: opaque red is
    // "#FF0000", not "#FF0000FF".
    for (int i = 0; i < (bytes[3] == 255 ? 3 : 4); ++i) {
      s += kHex[bytes[i] / 16];
      s += kHex[bytes[i] % 16];
    }
    return s;
  }
  return nlohmann::json::array(
      {FloatToJson(c.r), FloatToJson(c.g), FloatToJson(c.b), FloatToJson(c.a)});
}

// Null and the empty string both mean no asset. A refused path leaves the previous reference in
// place.
void ReadAssetRef(const nlohmann::json& j, AssetRef& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) return ctx.TypeMismatch("an asset path", j);
  const std::string& path = j.get_ref<const std::string&>();
  if (!path.empty() && !IsSafeAssetPath(path)) {
    ctx.Error("asset path '" + path + "' must be relative and stay inside the assets folder");
    return;
  }
  out = {path};
}

// Gives the position of the name in `names`; the first match wins and case matters. On failure
// `index` is untouched and the error lists the accepted names.
bool ReadEnum(const nlohmann::json& j, const std::vector<std::string_view>& names,
              std::size_t* index, ReadContext& ctx) {
  if (!j.is_string()) {
    ctx.TypeMismatch("a name", j);
    return false;
  }
  const std::string& name = j.get_ref<const std::string&>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      *index = i;
      return true;
    }
  }
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  ctx.Error("unknown name '" + name + "' (expected one of: " + known + ")");
  return false;
}

void ReadObjectRef(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
  // Cleared before any check, so a bad or dangling path leaves null, not the object of an earlier
  // read.
  out = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.TypeMismatch("an object path", j);
  const std::string& path = j.get_ref<const std::string&>();
  if (path.find('#') != std::string::npos) {
    ctx.Error("an object reference takes no '#Component' part: '" + path + "'");
    return;
  }
  GameObject* object = nullptr;
  // ResolveObject reports its own failures. It can also succeed with a null object, when the
  // context only checks references.
  if (ctx.ResolveObject(path, &object)) out = object;
}

// An object outside the dumped tree has no path a reader could follow, so it becomes null with a
// warning instead of failing the dump.
nlohmann::json WriteObjectRef(const GameObject* object, WriteContext& ctx) {
  if (object == nullptr) return nullptr;
  if (auto path = ctx.PathOf(object)) return *path;
  ctx.Warning("reference to '" + object->name() + "' leaves the dumped tree; written as null");
  return nullptr;
}

// Null comes back for a null reference, for an error and for a check without instances, so callers
// cannot tell failure from the result alone; the context holds the errors.
Component* ReadComponentRef(const nlohmann::json& j, std::string_view wanted,
                            const std::function<bool(const Component&)>& accepts,
                            ReadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    ctx.TypeMismatch("a component path (\"path#Type\")", j);
    return nullptr;
  }
  Component* out = nullptr;
  ctx.ResolveComponent(j.get_ref<const std::string&>(), wanted, accepts, &out);
  return out;
}

nlohmann::json WriteComponentRef(const Component* component, WriteContext& ctx) {
  if (component == nullptr) return nullptr;
  if (auto ref = ctx.RefOf(component)) return *ref;
  ctx.Warning("component reference on '" + component->gameObject().name() +
              "' leaves the dumped tree or has no registered type; written as null");
  return nullptr;
}

namespace {

// Picks the reader from the kind the method declares, so the variant holds the type that method
// expects. `j` is null when the binding has no "arg".
void ReadMethodArg(const nlohmann::json* j, MethodArgKind kind, MethodArg& out, ReadContext& ctx) {
  if (kind == MethodArgKind::None) {
    if (j != nullptr) ctx.Error("the method takes no argument");
    out = std::monostate{};
    return;
  }
  // An omitted argument is the type's zero value.
  const bool omitted = j == nullptr;
  switch (kind) {
    case MethodArgKind::Int: {
      long long v = 0;
      // When omitted, the || skips the read and `v` is stored as 0. A refused number leaves `out`
      // as the caller passed it.
      if (omitted || ReadInteger(*j, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(), &v, ctx)) {
        out = static_cast<int>(v);
      }
      break;
    }
    case MethodArgKind::Float: {
      double v = 0.0;
      if (omitted || ReadNumber(*j, &v, ctx)) out = static_cast<float>(v);
      break;
    }
    case MethodArgKind::Bool: {
      bool v = false;
      if (!omitted) ReadBool(*j, v, ctx);
      out = v;
      break;
    }
    case MethodArgKind::String: {
      std::string v;
      if (!omitted) ReadString(*j, v, ctx);
      out = std::move(v);
      break;
    }
    case MethodArgKind::None:
      break;
  }
}

}  // namespace

// Replaces the bindings with those of the list. A malformed or unresolved entry is reported and
// skipped, and the remaining ones are still read.
void ReadBoundEvent(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx) {
  out.ClearBindings();
  if (j.is_null()) return;
  if (!j.is_array()) return ctx.TypeMismatch("a list of {\"target\", \"method\"}", j);
  if (!CheckListSize(j, ctx)) return;
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto item_scope = ctx.At(i);
    const nlohmann::json& item = j[i];
    if (!item.is_object()) {
      ctx.TypeMismatch("an object {\"target\", \"method\"}", item);
      continue;
    }
    // A flag instead of an early exit, so one pass reports each unknown, missing or mistyped key
    // of the entry.
    bool well_formed = true;
    for (auto it = item.begin(); it != item.end(); ++it) {
      if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
        auto scope = ctx.At(it.key());
        ctx.Error("unknown field '" + it.key() + "' of an event binding");
        well_formed = false;
      }
    }
    BoundEvent::Binding binding;
    for (const char* key : {"target", "method"}) {
      auto scope = ctx.At(key);
      auto it = item.find(key);
      if (it == item.end()) {
        ctx.Error(std::string("missing '") + key + "'");
        well_formed = false;
      } else if (!it->is_string()) {
        ctx.TypeMismatch("a string", *it);
        well_formed = false;
      }
    }
    // Must come before the lookups below: operator[] on a const object requires the key to exist.
    if (!well_formed) continue;
    binding.target = item["target"].get<std::string>();
    binding.method = item["method"].get<std::string>();
    const BindableMethod* method = nullptr;
    Component* component = nullptr;
    {
      auto scope = ctx.At("method");
      // Resolved before the argument, because the method says which kind of argument to read. The
      // scope ends with this block, so argument errors are placed at "arg" and not beneath
      // "method".
      if (!ctx.ResolveMethod(binding.target, binding.method, &method, &component)) continue;
    }
    auto arg_it = item.find("arg");
    {
      auto scope = ctx.At("arg");
      ReadMethodArg(arg_it == item.end() ? nullptr : &*arg_it, method->arg, binding.arg, ctx);
    }
    binding.component = component;
    binding.invoke = method->invoke;
    out.AddBinding(std::move(binding));
  }
}

// Prefers a target computed from the live component, and falls back to the stored text when the
// component has no reference. A method without an argument gets no "arg" key, as none of the four
// types match.
nlohmann::json WriteBoundEvent(const BoundEvent& event, WriteContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  for (const BoundEvent::Binding& b : event.bindings()) {
    nlohmann::json item;
    auto ref = ctx.RefOf(b.component.get());
    item["target"] = ref ? *ref : b.target;
    item["method"] = b.method;
    if (auto* v = std::get_if<int>(&b.arg)) item["arg"] = *v;
    if (auto* v = std::get_if<float>(&b.arg)) item["arg"] = FloatToJson(*v);
    if (auto* v = std::get_if<bool>(&b.arg)) item["arg"] = *v;
    if (auto* v = std::get_if<std::string>(&b.arg)) item["arg"] = *v;
    out.push_back(std::move(item));
  }
  return out;
}

// This and the next two functions wrap the registry so that the codec templates can use it while
// their header only forward-declares the class.
const FieldTable* FindRecordTable(const TypeRegistry& registry, std::type_index type) {
  return registry.FindRecord(type);
}

FieldTable* AddRecordTable(TypeRegistry& registry, std::type_index type) {
  return registry.AddRecord(type);
}

// Unregistered types still need a word that reads well in an error: "matching" gives "has no
// matching component".
std::string_view TypeNameOf(const TypeRegistry& registry, std::type_index type) {
  if (const ComponentType* t = registry.Find(type)) return t->name();
  return type == std::type_index(typeid(Component)) ? "Component" : "matching";
}

}  // namespace engine::codec
