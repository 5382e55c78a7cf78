#pragma once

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
};

}  // namespace engine
