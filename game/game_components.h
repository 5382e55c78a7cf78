#pragma once

namespace engine {
class TypeRegistry;
}

namespace inkway {

// Registers every game component type prefabs may name. Call once per registry at start-up.
void RegisterGameComponents(engine::TypeRegistry& registry);

}  // namespace inkway
