#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

class Engine;

// Where a service's hooks run among the other services' hooks of the same kind. The engine
// keeps its services in this order whatever order they were added in; services of one phase
// run in the order they were added.
enum class ServicePhase : int {
  kInput,       // Input: pumps the pointer sources, then hands each fixed step its pointer
  kSimulation,  // physics, and tweens (which move colliders at a fixed step's start, after Input)
  kRender,      // the render system draws the world
  kUi,          // after Input (hit-tests this frame's pointer) and after the world was drawn
  kAssets,      // load completions, once the UI has taken this frame's input
  kAudio,       // audio clocks, at the end of the frame
  kPlatform,    // the outside SDKs' stand-ins, answering at the end of the frame
  kGame,        // everything else
};

// A subsystem the engine drives at its places in the frame:
//   input -> fixed steps (BeginFixedStep, component fixed updates, then PhysicsStep) -> update
//   -> routines
//   -> AdvanceTweens -> late update -> Render -> end of frame.
// Every hook is optional; each hook runs over the services in phase order.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual ServicePhase phase() const { return ServicePhase::kGame; }
  virtual void PollInput(Engine&) {}
  // At the start of each fixed step, before any component's FixedUpdate.
  virtual void BeginFixedStep(Engine&) {}
  virtual void PhysicsStep(Engine&, float /*dt*/) {}
  virtual void AdvanceTweens(Engine&) {}
  virtual void Render(Engine&) {}
  virtual void EndFrame(Engine&) {}

  // The hooks a service's type overrides, one bit each: the engine calls a hook only on the
  // services that have it.
  enum Hook : std::uint8_t {
    kPollInput,
    kBeginFixedStep,
    kPhysicsStep,
    kAdvanceTweens,
    kRender,
    kEndFrame,
  };
  static constexpr std::size_t kHookCount = 6;
  static constexpr std::uint8_t kAllHooks = (1U << kHookCount) - 1U;
  template <class T>
  static constexpr std::uint8_t HooksOf();
};

namespace service_hooks {
// True when T's hook is the empty one it inherits. A hook T redeclares, hides or makes
// inaccessible reads as overridden, so the engine keeps calling it.
using FrameHook = void (EngineService::*)(Engine&);
template <class T>
concept InheritsPollInput = requires {
  { &T::PollInput } -> std::same_as<FrameHook>;
};
template <class T>
concept InheritsBeginFixedStep = requires {
  { &T::BeginFixedStep } -> std::same_as<FrameHook>;
};
template <class T>
concept InheritsPhysicsStep = requires {
  { &T::PhysicsStep } -> std::same_as<void (EngineService::*)(Engine&, float)>;
};
template <class T>
concept InheritsAdvanceTweens = requires {
  { &T::AdvanceTweens } -> std::same_as<FrameHook>;
};
template <class T>
concept InheritsRender = requires {
  { &T::Render } -> std::same_as<FrameHook>;
};
template <class T>
concept InheritsEndFrame = requires {
  { &T::EndFrame } -> std::same_as<FrameHook>;
};
}  // namespace service_hooks

template <class T>
constexpr std::uint8_t EngineService::HooksOf() {
  std::uint8_t hooks = 0;
  auto add = [&hooks](Hook hook) {
    hooks |= static_cast<std::uint8_t>(1U << hook);
  };
  if constexpr (!service_hooks::InheritsPollInput<T>) add(kPollInput);
  if constexpr (!service_hooks::InheritsBeginFixedStep<T>) add(kBeginFixedStep);
  if constexpr (!service_hooks::InheritsPhysicsStep<T>) add(kPhysicsStep);
  if constexpr (!service_hooks::InheritsAdvanceTweens<T>) add(kAdvanceTweens);
  if constexpr (!service_hooks::InheritsRender<T>) add(kRender);
  if constexpr (!service_hooks::InheritsEndFrame<T>) add(kEndFrame);
  return hooks;
}

}  // namespace engine
