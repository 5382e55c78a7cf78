#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace inkway {

// Places the SDK objects of the Game scene under `parent` (a root object when null): the SDK
// bootstrap (ads controller, main-thread dispatcher) and the game's SDK start-up. Returns the
// object holding them; without a bound SDK host nothing is placed (a warning) and null.
engine::GameObject* CreateSdkObjects(engine::Engine& engine, engine::GameObject* parent = nullptr);

}  // namespace inkway
