#pragma once

#include <deque>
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

// The pointer (the finger; the left mouse button on desktop) as components read it during a
// frame. Events queued between frames are applied at the frame's input phase, in order.
class Input : public EngineService {
 public:
  static constexpr float kCanvasWidth = 1080.f;
  static constexpr float kCanvasHeight = 1920.f;

  void Queue(PointerEvent event) { queued_.push_back(event); }

  bool pointerDown() const { return down_this_frame_; }  // pressed during this frame
  bool pointerUp() const { return up_this_frame_; }      // released during this frame
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }  // canvas pixels

  // The UI takes a press on an interactable element; the world (the line drawer) then sees
  // neither that press nor the drag and release that follow it.
  void CapturePointerForUi() { ui_captured_ = true; }
  bool pointerCapturedByUi() const { return ui_captured_; }
  bool worldPointerDown() const { return down_this_frame_ && !ui_captured_; }
  bool worldPointerUp() const { return up_this_frame_ && !ui_captured_; }
  bool worldPointerHeld() const { return held_ && !ui_captured_; }

  void PollInput(Engine&) override;

 private:
  std::deque<PointerEvent> queued_;
  Vec2 position_;
  bool held_ = false;
  bool down_this_frame_ = false;
  bool up_this_frame_ = false;
  bool ui_captured_ = false;
  bool release_capture_next_frame_ = false;
};

}  // namespace engine
