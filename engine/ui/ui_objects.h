#pragma once

#include <string>

namespace engine {

class Engine;
class GameObject;

// A root object with a Canvas (and its RectTransform, spanning the reference area).
GameObject* CreateCanvas(Engine& engine, std::string name, int sorting_order = 0);
// A UI object under `parent` with a RectTransform already on it, so its layout can be set at
// once (default: centred anchors and pivot, 100x100, at the parent's centre).
GameObject* CreateUiObject(Engine& engine, std::string name, GameObject* parent);

}  // namespace engine
