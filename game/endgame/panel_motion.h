#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace inkway {

// The end-of-level panels' animations, on the game's tween manager. A missing target completes
// at once, so a panel's flow never hangs on an object the scene left out.
void ScaleObject(engine::Engine& engine, engine::GameObject* object, float to, float duration,
                 engine::Ease ease, std::function<void()> done = {});
void MoveObject(engine::Engine& engine, engine::GameObject* object, engine::Vec3 to, float duration,
                engine::Ease ease, std::function<void()> done = {});
void FadeImage(engine::Engine& engine, engine::Image* image, float to, float duration,
               engine::Ease ease, std::function<void()> done = {});

}  // namespace inkway
