#include "engine/reflection/bound_event.h"

namespace engine {

const char* MethodArgKindName(MethodArgKind kind) {
  switch (kind) {
    case MethodArgKind::None:
      return "no argument";
    case MethodArgKind::Int:
      return "an integer";
    case MethodArgKind::Float:
      return "a number";
    case MethodArgKind::Bool:
      return "a boolean";
    case MethodArgKind::String:
      return "a string";
  }
  return "?";
}

void BoundEvent::Invoke() const {
  // A called method may rebind this event; the raise works on what was bound when it began.
  const std::vector<Binding> snapshot = bindings_;
  for (const Binding& b : snapshot) {
    if (Component* c = b.component.get(); c != nullptr && b.invoke) b.invoke(*c, b.arg);
  }
  listeners_.Raise();
}

}  // namespace engine
