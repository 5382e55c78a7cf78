#pragma once

namespace engine {

class Engine;

// A subsystem the engine drives at its places in the frame:
//   input -> fixed steps (BeginFixedStep, component fixed updates, then PhysicsStep) -> update
//   -> routines
//   -> AdvanceTweens -> late update -> Render -> end of frame.
// Every hook is optional; services run in the order they were added.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void PollInput(Engine&) {}
  // At the start of each fixed step, before any component's FixedUpdate.
  virtual void BeginFixedStep(Engine&) {}
  virtual void PhysicsStep(Engine&, float /*dt*/) {}
  virtual void AdvanceTweens(Engine&) {}
  virtual void Render(Engine&) {}
  virtual void EndFrame(Engine&) {}
};

}  // namespace engine
