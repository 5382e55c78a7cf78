/*
 * Turns live objects and components back into the path strings a dump stores, giving nullopt for
 * what cannot be named from the dumped root.
 */
#include "engine/reflection/write_context.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/reflection/component_type.h"
#include "engine/reflection/type_registry.h"

namespace engine {

std::optional<std::string> WriteContext::PathOf(const GameObject* object) const {
  if (object == nullptr || root_ == nullptr) return std::nullopt;
  std::string path;
  // Climbs from the object, putting each parent's name in front, until the root's own name is
  // added. Running out of parents first means the object is outside the tree.
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    path = path.empty() ? o->name() : o->name() + "/" + path;
    if (o == root_) return path;
  }
  return std::nullopt;
}

std::optional<std::string> WriteContext::RefOf(const Component* component) const {
  if (component == nullptr) return std::nullopt;
  const ComponentType* type = registry_.Find(std::type_index(typeid(*component)));
  if (type == nullptr) return std::nullopt;
  auto path = PathOf(&component->gameObject());
  if (!path) return std::nullopt;
  return *path + "#" + type->name();
}

}  // namespace engine
