#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflection/bindable_method.h"
#include "engine/reflection/load_error.h"

namespace engine {

class Component;
class GameObject;
class PrefabAsset;
class TypeRegistry;

// What field readers need while reading one file: the registry, the JSON path of the value
// being read (for messages), the errors found so far and the prefab references resolve in.
// Without instances it only checks values ("validating"); with them it also binds references.
class ReadContext {
 public:
  struct Instances {
    std::vector<GameObject*> objects;  // per prefab node
    // Every node's components in node order, each node's from first_component[node] on: one
    // list for the whole tree instead of one per node.
    std::vector<Component*> components;
    std::vector<std::size_t> first_component;  // per node

    Component* component(std::size_t node, std::size_t index) const {
      return components.at(first_component.at(node) + index);
    }
  };

  ReadContext(const TypeRegistry& registry, std::string file, const PrefabAsset* prefab = nullptr,
              const Instances* instances = nullptr);
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  const TypeRegistry& registry() const { return registry_; }
  const std::string& file() const { return file_; }
  bool validating() const { return instances_ == nullptr; }

  // Steps into a key or an index of the JSON path for as long as the returned scope lives.
  class PathScope {
   public:
    explicit PathScope(ReadContext& ctx) : ctx_(ctx) {}
    ~PathScope() {
      ctx_.path_.resize(ctx_.marks_.back());
      ctx_.marks_.pop_back();
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    ReadContext& ctx_;
  };
  [[nodiscard]] PathScope At(std::string_view key);
  [[nodiscard]] PathScope At(std::size_t index);
  [[nodiscard]] PathScope AtPointer(std::string_view json_pointer);  // an already built path
  std::string path() const;     // the JSON pointer, "/" for the document itself
  std::string pointer() const;  // the same, empty for the document itself

  void Error(std::string message);
  // Errors from index `first` on were found while reading a value without stepping into its
  // place: `pointer` (that place) goes in front of their paths. Lets a hot loop skip building
  // a path for every value when errors are rare.
  void PrefixErrorPaths(std::size_t first, std::string_view pointer);
  void TypeMismatch(std::string_view expected, const nlohmann::json& got);
  bool ok() const { return errors_.empty(); }
  const std::vector<LoadError>& errors() const { return errors_; }
  std::vector<LoadError> TakeErrors() { return std::move(errors_); }

  // Reference resolution; each reports its own error and returns false when the path is
  // dangling. While validating the out-pointers stay null.
  bool ResolveObject(std::string_view path, GameObject** out);
  // "path" or "path#Type": a component of the object at path that `accepts` takes (called
  // with a default instance of the type while validating). `wanted` names it in messages.
  bool ResolveComponent(std::string_view ref, std::string_view wanted,
                        const std::function<bool(const Component&)>& accepts, Component** out);
  // The named bindable method of the target's first component that has one (or of the
  // component "#Type" names).
  bool ResolveMethod(std::string_view target, std::string_view method,
                     const BindableMethod** method_out, Component** out);

  static std::string EscapePointerToken(std::string_view key);

 private:
  bool FindNodeOrError(std::string_view path, std::size_t* node);

  const TypeRegistry& registry_;
  std::string file_;
  const PrefabAsset* prefab_;
  const Instances* instances_;
  // The JSON pointer being read, and where each scope's segment of it starts: one string that
  // grows and shrinks in place, since every value of a file steps in and out of it.
  std::string path_;
  std::vector<std::size_t> marks_;
  std::vector<LoadError> errors_;
};

// Splits "Cars/Car 1#Car" into the object path and the component type name.
std::pair<std::string_view, std::string_view> SplitComponentRef(std::string_view ref);

}  // namespace engine
