#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

// A node of the scene tree. It owns its children and its components; the engine owns the roots.
// Create objects with Engine::CreateObject and remove them with Engine::Destroy.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyPending() const { return destroy_pending_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return children_.at(index).get(); }
  GameObject* FindChild(std::string_view name) const;  // direct children, active or not
  // Moves the object under `new_parent` (nullptr: a root of its scene). The world pose is kept
  // when world_position_stays, else the local pose is.
  void SetParent(GameObject* new_parent, bool world_position_stays = true);
  // Where the object stands among its siblings (its parent's children, or the scene's roots).
  // Siblings draw and are found in this order, so a later one covers an earlier one.
  std::size_t siblingIndex() const;
  // Moves the object to `index` among its siblings; past the end makes it the last.
  void SetSiblingIndex(std::size_t index);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = MakeComponent<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds an already built component (the prefab loader builds them by type name).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t && !c->destroy_pending_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t && !c->destroy_pending_) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, so caches built from components() can
  // tell when they are stale.
  std::uint32_t componentsVersion() const { return components_version_; }

 private:
  friend class Engine;

  // A final type is matched by its exact type, without walking the class hierarchy.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  void Attach(std::unique_ptr<Component> component);
  std::vector<std::unique_ptr<GameObject>>& siblings() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, include_inactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool persistent_ = false;  // kept across scene loads (roots only)
  std::uint32_t components_version_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Beside the transform: the physics step reads both of every body's object.
  int layer_ = 0;
  Transform transform_{*this};
};

}  // namespace engine
