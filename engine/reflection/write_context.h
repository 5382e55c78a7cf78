#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class TypeRegistry;

// What field writers need while dumping a tree: the registry and the dumped root, so that
// references become paths again.
class WriteContext {
 public:
  WriteContext(const TypeRegistry& registry, const GameObject* root)
      : registry_(registry), root_(root) {}

  const TypeRegistry& registry() const { return registry_; }

  // "Root/Cars/Car 1" for an object in the dumped tree; nullopt for one outside it.
  std::optional<std::string> PathOf(const GameObject* object) const;
  // "Root/Cars/Car 1#Car"; nullopt outside the tree or for an unregistered component type.
  std::optional<std::string> RefOf(const Component* component) const;

  // Things a dump had to leave out (a reference leaving the tree); the dump goes on.
  void Warning(std::string message) { warnings_.push_back(std::move(message)); }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  const TypeRegistry& registry_;
  const GameObject* root_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
