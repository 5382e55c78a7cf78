#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace engine {

PointerSource& Input::AddSource(std::unique_ptr<PointerSource> source) {
  sources_.push_back(std::move(source));
  return *sources_.back();
}

void Input::CapturePointerForUi() {
  ui_captured_ = true;
  // A click (press and release in one frame) is already over: free the pointer next frame.
  if (!held_) release_capture_next_frame_ = true;
}

void Input::PollInput(Engine& engine) {
  down_this_frame_ = false;
  up_this_frame_ = false;
  if (release_capture_next_frame_) {
    ui_captured_ = false;
    release_capture_next_frame_ = false;
  }
  const std::int64_t frame = engine.time().frame_count();
  for (auto& source : sources_) source->Pump(frame, *this);
  while (!queued_.empty()) {
    const PointerEvent event = queued_.front();
    queued_.pop_front();
    position_ = event.position;
    switch (event.type) {
      case PointerEvent::Type::Down:
        if (!held_) {
          held_ = true;
          down_this_frame_ = true;
          ui_captured_ = false;
        }
        break;
      case PointerEvent::Type::Up:
        if (held_) {
          held_ = false;
          up_this_frame_ = true;
        }
        break;
      case PointerEvent::Type::Move:
        break;
    }
  }
  // A captured press stays captured through the frame of its release.
  if (ui_captured_ && !held_) release_capture_next_frame_ = true;
}

}  // namespace engine
