/*
 * Finds an object by a slash-separated path and the canvas point where a press reaches it.
 * FindPressPoint resolves the path, requires an active object with a RectTransform, then asks the
 * UiSystem what a raycast at the rect's centre hits. The first check that fails supplies the
 * reason.
 */
#include "engine/ui/press_target.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Empty parts are dropped, so "/a//b/" gives a and b. The returned views point into the path's
// characters, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Follows the first matching child at each level without backtracking: with two siblings named a,
// b is sought only under the first. With no parts left it returns the starting object.
GameObject* Walk(GameObject* from, const std::vector<std::string_view>& parts, std::size_t first) {
  GameObject* at = from;
  for (std::size_t i = first; i < parts.size() && at != nullptr; ++i) {
    GameObject* next = nullptr;
    for (const auto& child : at->children()) {
      // Skipping objects awaiting destruction lets a same-named replacement be found.
      if (!child->destroyPending() && child->name() == parts[i]) {
        next = child.get();
        break;
      }
    }
    at = next;
  }
  return at;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
    path = up->name() + "/" + path;
  }
  return path;
}

bool IsSelfOrBelow(const GameObject* object, const GameObject* ancestor) {
  for (; object != nullptr; object = object->parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

}  // namespace

GameObject* FindByPath(const Engine& engine, std::string_view path) {
  const std::vector<std::string_view> parts = Split(path);
  if (parts.empty()) return nullptr;
  // Paths that begin with a root's name win. Roots sharing a name are tried in turn until the rest
  // of the path resolves.
  for (const auto& root : engine.roots()) {
    if (root->destroyPending()) continue;
    if (root->name() == parts[0]) {
      if (GameObject* found = Walk(root.get(), parts, 1)) return found;
    }
  }
  // Second pass for paths that omit the root: "Panel/Ok" matches a Panel directly under a root,
  // not deeper.
  for (const auto& root : engine.roots()) {
    if (root->destroyPending()) continue;
    if (GameObject* found = Walk(root.get(), parts, 0)) return found;
  }
  return nullptr;
}

std::optional<Vec2> FindPressPoint(const Engine& engine, std::string_view path, std::string* why) {
  auto fail = [why](std::string message) -> std::optional<Vec2> {
    if (why != nullptr) *why = std::move(message);
    return std::nullopt;
  };
  const GameObject* object = FindByPath(engine, path);
  if (object == nullptr) return fail("no object at this path");
  if (!object->activeInHierarchy()) return fail("the object is hidden");
  const auto* rect = object->GetComponent<RectTransform>();
  if (rect == nullptr) return fail("not a UI object (no RectTransform)");
  const Vec2 centre = rect->LocalToCanvas(rect->rect().center());
  const auto* ui = engine.service<UiSystem>();
  // Without a UiSystem the centre is returned with no check for covering graphics.
  if (ui == nullptr) return centre;
  const Graphic* hit = ui->Raycast(engine, centre);
  if (hit == nullptr) return fail("nothing at its centre takes the pointer");
  // A hit on a descendant counts, so a label drawn over its own button does not cover it.
  if (!IsSelfOrBelow(&hit->gameObject(), object)) {
    return fail("covered by " + PathOf(hit->gameObject()));
  }
  return centre;
}

}  // namespace engine
