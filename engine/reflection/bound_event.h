#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/bindable_method.h"

namespace engine {

// An event whose listeners come from data: each binding names a target (a path in the prefab)
// and a bindable method of one of the target's components. Invoke calls them in order, then
// any listeners code subscribed. A binding whose target was destroyed is skipped.
class BoundEvent {
 public:
  struct Binding {
    std::string target;  // as written in the prefab: "Traps/Spikes" or "Traps/Spikes#Trap"
    std::string method;
    MethodArg arg;
    Ref<Component> component;  // bound when the prefab is instantiated
    std::function<void(Component&, const MethodArg&)> invoke;
  };

  void Invoke() const;

  void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  void ClearBindings() { bindings_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_; }

  CallbackList<>& listeners() { return listeners_; }

 private:
  std::vector<Binding> bindings_;
  CallbackList<> listeners_;
};

}  // namespace engine
