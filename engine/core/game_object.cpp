/*
 * Keeps a tree node's links, active flag and component list in step with the engine, which owns
 * the roots. New state is stored before the engine's lifecycle callbacks run, so they see the tree
 * as it now is. Effective activity is not stored: it is worked out by walking up the parents, and
 * reparenting compares it before and after the move to pick the callback due.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  ++engine_->layer_changes_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_self_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const bool parent_active = parent_ == nullptr || parent_->activeInHierarchy();
  active_self_ = active;
  if (!parent_active) return;  // the hierarchy state did not change
  if (active) {
    engine_->OnHierarchyActivated(this);
  } else {
    engine_->OnHierarchyDeactivated(this);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* new_parent, bool world_position_stays) {
  if (new_parent == parent_) return;
  for (GameObject* p = new_parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before the move, because world values depend on the parent chain that is about to change.
  const Vec3 world_pos = transform_.position();
  const float world_rot = transform_.eulerZ();
  const Vec3 world_scale = transform_.lossyScale();
  const bool was_active = activeInHierarchy();

  // This local owns the object between the old list and the new one, so the move never destroys
  // it.
  std::unique_ptr<GameObject> self = engine_->Detach(this);
  parent_ = new_parent;
  ++transform_.version_;
  if (new_parent != nullptr) {
    new_parent->children_.push_back(std::move(self));
  } else {
    engine_->roots_.push_back(std::move(self));
  }

  if (world_position_stays) {
    transform_.SetPosition(world_pos);
    transform_.SetEulerZ(world_rot);
    const Vec3 ps = new_parent ? new_parent->transform_.lossyScale() : Vec3{1.f, 1.f, 1.f};
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3; on an axis where the
    // parent's scale is zero, the world value is used undivided.
    transform_.SetLocalScale({ps.x != 0.f ? world_scale.x / ps.x : world_scale.x,
                              ps.y != 0.f ? world_scale.y / ps.y : world_scale.y,
                              ps.z != 0.f ? world_scale.z / ps.z : world_scale.z});
  }
  const bool now_active = activeInHierarchy();
  if (was_active && !now_active) engine_->OnHierarchyDeactivated(this);
  if (!was_active && now_active) engine_->OnHierarchyActivated(this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
  return parent_ != nullptr ? parent_->children_ : engine_->roots_;
}

std::size_t GameObject::siblingIndex() const {
  const auto& list = siblings();
  // An object missing from the list yields the list's size, which SetSiblingIndex treats as
  // nothing to move.
  const auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  return static_cast<std::size_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = siblings();
  const std::size_t from = siblingIndex();
  if (from >= list.size()) return;
  const std::size_t to = std::min(index, list.size() - 1);
  const auto at = list.begin() + static_cast<std::ptrdiff_t>(from);
  const auto target = list.begin() + static_cast<std::ptrdiff_t>(to);
  // Rotating shifts only the siblings in between: in A B C D, moving A to 2 gives B C A D, and
  // moving D to 1 gives A D B C.
  if (to < from) {
    std::rotate(target, at, at + 1);
  } else {
    std::rotate(at, at + 1, target + 1);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->game_object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // Both counters move before the engine is told, so code run by the attachment already finds
  // older caches stale.
  ++components_version_;
  ++engine_->component_changes_;
  engine_->OnComponentAttached(raw);
}

}  // namespace engine
