/*
 * Builds the objects a UI tree is made of: a canvas root with its sorting order, or a child that
 * has its RectTransform from the start.
 */
#include "engine/ui/ui_objects.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject* CreateCanvas(Engine& engine, std::string name, int sorting_order) {
  GameObject* object = engine.CreateObject(std::move(name));
  object->AddComponent<RectTransform>();
  object->AddComponent<Canvas>()->set_sortingOrder(sorting_order);
  return object;
}

GameObject* CreateUiObject(Engine& engine, std::string name, GameObject* parent) {
  GameObject* object = engine.CreateObject(std::move(name), parent);
  auto* rt = object->AddComponent<RectTransform>();
  // A zero offset from the anchors, which are centred by default, puts the object at its parent's
  // centre.
  rt->SetAnchoredPosition({});
  return object;
}

}  // namespace engine
