/*
 * Tracks the current place in a JSON file, collects errors stamped with it, and resolves
 * references against the nodes of a prefab. The At functions extend one shared path string and
 * return a scope for that step. With instances, resolving yields live objects; without them it
 * only checks that the target exists and succeeds with null.
 */
#include "engine/reflection/read_context.h"

#include "engine/prefab/prefab_asset.h"
#include "engine/reflection/component_type.h"
#include "engine/reflection/type_registry.h"

namespace engine {
namespace {

// Enough to fix a file in one pass without flooding the log of a badly broken one.
constexpr std::size_t kMaxErrors = 50;

std::string Quote(std::string_view s) {
  return "'" + std::string(s) + "'";
}

}  // namespace

// Splits at the last '#': "Door/Lock#Switch" gives "Door/Lock" and "Switch". Without one, the type
// is empty and means any type. Both parts are views into `ref`, so its text must outlive them.
std::pair<std::string_view, std::string_view> SplitComponentRef(std::string_view ref) {
  const std::size_t hash = ref.rfind('#');
  if (hash == std::string_view::npos) return {ref, {}};
  return {ref.substr(0, hash), ref.substr(hash + 1)};
}

ReadContext::ReadContext(const TypeRegistry& registry, std::string file, const PrefabAsset* prefab,
                         const Instances* instances)
    : registry_(registry), file_(std::move(file)), prefab_(prefab), instances_(instances) {}

namespace {

// JSON pointers separate steps with '/', so a key "a/b~c" becomes "a~1b~0c". Going character by
// character keeps the '~' of an escape from being escaped again.
void AppendEscaped(std::string& out, std::string_view key) {
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string ReadContext::EscapePointerToken(std::string_view key) {
  std::string out;
  AppendEscaped(out, key);
  return out;
}

ReadContext::PathScope ReadContext::At(std::string_view key) {
  // The length before the append is what the path must be cut back to when this step ends.
  marks_.push_back(path_.size());
  path_ += '/';
  // Most keys need no escaping and are appended in one piece.
  if (key.find_first_of("~/") == std::string_view::npos) {
    path_ += key;
  } else {
    AppendEscaped(path_, key);
  }
  return PathScope(*this);
}

ReadContext::PathScope ReadContext::At(std::size_t index) {
  marks_.push_back(path_.size());
  path_ += '/';
  path_ += std::to_string(index);
  return PathScope(*this);
}

// Appended unchanged, so it must already be escaped and start with '/', unless it is empty.
ReadContext::PathScope ReadContext::AtPointer(std::string_view json_pointer) {
  marks_.push_back(path_.size());
  path_ += json_pointer;
  return PathScope(*this);
}

std::string ReadContext::pointer() const {
  return path_;
}

// Shows the root as "/" for messages, whereas pointer() gives the empty string for it.
std::string ReadContext::path() const {
  return path_.empty() ? "/" : path_;
}

void ReadContext::Error(std::string message) {
  // Past the limit errors are dropped silently, so the list shows that a load failed but not how
  // often.
  if (errors_.size() >= kMaxErrors) return;
  errors_.push_back({file_, path(), std::move(message)});
}

// Moves errors from index `first` on below another place: with "/children/2", "/speed" becomes
// "/children/2/speed", and "/" becomes "/children/2" without a trailing slash.
void ReadContext::PrefixErrorPaths(std::size_t first, std::string_view pointer) {
  for (std::size_t i = first; i < errors_.size(); ++i) {
    // "/" is the place itself.
    std::string& path = errors_[i].path;
    path = std::string(pointer) + (path == "/" ? std::string() : path);
  }
}

void ReadContext::TypeMismatch(std::string_view expected, const nlohmann::json& got) {
  Error("expected " + std::string(expected) + ", got " + got.type_name());
}

// Failure is reported here, so the resolvers just return false and do not add a second error.
bool ReadContext::FindNodeOrError(std::string_view path, std::size_t* node) {
  if (prefab_ == nullptr) {
    Error("references are only allowed inside a prefab");
    return false;
  }
  if (auto found = prefab_->FindNode(path)) {
    *node = *found;
    return true;
  }
  Error("dangling reference: no object at " + Quote(path));
  return false;
}

bool ReadContext::ResolveObject(std::string_view path, GameObject** out) {
  *out = nullptr;
  std::size_t node = 0;
  if (!FindNodeOrError(path, &node)) return false;
  // Instances are indexed by node number, so the node found in the prefab also picks the live
  // object.
  if (instances_ != nullptr) *out = instances_->objects.at(node);
  return true;
}

// Takes the first component, in the node's order, that has the requested type name, if one is
// given, and passes `accepts`.
bool ReadContext::ResolveComponent(std::string_view ref, std::string_view wanted,
                                   const std::function<bool(const Component&)>& accepts,
                                   Component** out) {
  *out = nullptr;
  const auto [object_path, type_name] = SplitComponentRef(ref);
  std::size_t node = 0;
  if (!FindNodeOrError(object_path, &node)) return false;
  const auto& entries = prefab_->nodes()[node].components;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ComponentType& type = *entries[i].type;
    if (!type_name.empty() && type.name() != type_name) continue;
    // Without instances the type's prototype stands in, so a wrong component type is caught before
    // anything is created.
    const Component* candidate = instances_ ? instances_->component(node, i) : &type.prototype();
    if (candidate == nullptr || !accepts(*candidate)) continue;
    if (instances_ != nullptr) *out = instances_->component(node, i);
    return true;
  }
  // Tells a type name the registry does not know from a known type that this object lacks.
  if (!type_name.empty() && registry_.Find(type_name) == nullptr) {
    Error("unknown component type " + Quote(type_name) + " in reference " + Quote(ref));
  } else {
    Error("dangling reference: " + Quote(object_path) + " has no " + std::string(wanted) +
          " component" + (type_name.empty() ? "" : " of type " + Quote(type_name)));
  }
  return false;
}

// Like ResolveComponent, but chosen by method name: without a "#Type" part, the first component
// whose type has the method wins, so component order matters when several do.
bool ReadContext::ResolveMethod(std::string_view target, std::string_view method,
                                const BindableMethod** method_out, Component** out) {
  *out = nullptr;
  *method_out = nullptr;
  const auto [object_path, type_name] = SplitComponentRef(target);
  std::size_t node = 0;
  if (!FindNodeOrError(object_path, &node)) return false;
  const auto& entries = prefab_->nodes()[node].components;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ComponentType& type = *entries[i].type;
    if (!type_name.empty() && type.name() != type_name) continue;
    if (const BindableMethod* m = type.FindMethod(method)) {
      *method_out = m;
      // Stays null when only checking; the method is still returned, so its argument can be
      // checked too.
      if (instances_ != nullptr) *out = instances_->component(node, i);
      return true;
    }
  }
  Error("unknown method " + Quote(method) + ": no component of " + Quote(target) +
        " has a bindable method of that name");
  return false;
}

}  // namespace engine
