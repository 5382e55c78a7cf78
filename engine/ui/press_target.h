#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Engine;
class GameObject;

// The scene object at `path`: names joined by "/", from a root ("Game/Main Canvas/Win Panel")
// or from a root's child ("Main Canvas/Win Panel"). Null when no object has that path.
GameObject* FindByPath(const Engine& engine, std::string_view path);

// Where a finger presses the UI object at `path`: the centre of its rect in canvas pixels.
// Nothing, with `why` saying so, when the object is missing, hidden, not a UI object, or when
// the centre would reach something else first (covered, or nothing there takes the pointer).
std::optional<Vec2> FindPressPoint(const Engine& engine, std::string_view path, std::string* why);

}  // namespace engine
