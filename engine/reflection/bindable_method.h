#pragma once

#include <functional>
#include <string>
#include <variant>

namespace engine {

class Component;

// The optional argument an editor-bound event passes to the method it calls.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class MethodArgKind { None, Int, Float, Bool, String };

const char* MethodArgKindName(MethodArgKind kind);

// A method of a component type that prefabs may bind events to, by name.
struct BindableMethod {
  std::string name;
  MethodArgKind arg = MethodArgKind::None;
  std::function<void(Component&, const MethodArg&)> invoke;
};

}  // namespace engine
