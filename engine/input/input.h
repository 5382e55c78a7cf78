#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/math.h"

namespace engine {

// One pointer event as it arrives from the window or a script, in canvas pixels
// (1080x1920, origin top-left).
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Move;
  Vec2 position;
};

class Input;

// A pointer event for one fixed step (the engine's fixed step count).
struct StepPointerEvent {
  std::int64_t step = 0;
  PointerEvent event;
};

// Something that produces pointer events for given frames (a pointer script). Input asks its
// sources at the start of its own input phase, so their events land in the frame they name
// whatever order the services were added in.
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // Queues the events of frame `frame` (the engine's frame index, 0 = first frame).
  virtual void Pump(std::int64_t frame, Input& input) = 0;
};

// The pointer (the finger; the left mouse button on desktop) as components read it during a
// frame. Events queued between frames are applied at the frame's input phase, in order. A down
// and an up in the same frame (a click) report both pointerDown and pointerUp that frame.
class Input : public EngineService {
 public:
  static constexpr float kCanvasWidth = 1080.f;
  static constexpr float kCanvasHeight = 1920.f;

  void Queue(PointerEvent event) { queued_.push_back(event); }
  // Input owns its sources; returns the added one.
  PointerSource& AddSource(std::unique_ptr<PointerSource> source);

  bool pointerDown() const { return down_this_frame_; }  // pressed during this frame
  bool pointerUp() const { return up_this_frame_; }      // released during this frame
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }  // canvas pixels

  // The UI takes a press on an interactable element; the world (the line drawer) then sees
  // neither that press nor the drag and release that follow it.
  void CapturePointerForUi();
  bool pointerCapturedByUi() const { return ui_captured_; }
  bool worldPointerDown() const { return down_this_frame_ && !ui_captured_; }
  bool worldPointerUp() const { return up_this_frame_ && !ui_captured_; }
  bool worldPointerHeld() const { return held_ && !ui_captured_; }

  // The world's pointer as fixed steps see it, for what decides a level (the line drawer):
  // each fixed step takes the world's events of the frames since the step before, plus those
  // queued for that very step, so what it sees depends on game time and not on the frame rate.
  bool stepPointerDown() const { return step_.down; }
  bool stepPointerUp() const { return step_.up; }
  bool stepPointerHeld() const { return step_.held; }
  Vec2 stepPointerPosition() const { return step_.position; }
  // An event for fixed step `step` only (the engine's fixed step count; one already past
  // lands in the next step). The frame's pointer and the UI never see it: a replayed stroke.
  void QueueAtStep(std::int64_t step, PointerEvent event);
  // Forgets every event not yet taken and every held pointer, as a new Input starts: what
  // comes next (another play in the same game) begins with the finger up. Sources stay.
  void Reset();

  ServicePhase phase() const override { return ServicePhase::kInput; }

  void PollInput(Engine& engine) override;
  void BeginFixedStep(Engine& engine) override;

 private:
  struct StepPointer {
    Vec2 position;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  // Hands the last frame's world events to the fixed steps once the UI has had its say.
  void SettleFrameEvents(std::int64_t next_step);

  std::deque<PointerEvent> queued_;
  std::vector<PointerEvent> frame_events_;   // this frame's, until settled
  std::deque<StepPointerEvent> step_queue_;  // in step order
  StepPointer step_;
  std::vector<std::unique_ptr<PointerSource>> sources_;
  Vec2 position_;
  bool held_ = false;
  bool down_this_frame_ = false;
  bool up_this_frame_ = false;
  bool ui_captured_ = false;
  bool release_capture_next_frame_ = false;
};

}  // namespace engine
