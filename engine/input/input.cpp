#include "engine/input/input.h"

#include <algorithm>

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

void Input::QueueAtStep(std::int64_t step, PointerEvent event) {
  // Kept in step order; events of one step stay in the order they were queued.
  const auto after = std::upper_bound(
      step_queue_.begin(), step_queue_.end(), step,
      [](std::int64_t s, const StepPointerEvent& queued) { return s < queued.step; });
  step_queue_.insert(after, {step, event});
}

void Input::Reset() {
  queued_.clear();
  frame_events_.clear();
  step_queue_.clear();
  step_ = {};
  position_ = {};
  held_ = false;
  down_this_frame_ = false;
  up_this_frame_ = false;
  ui_captured_ = false;
  release_capture_next_frame_ = false;
}

void Input::SettleFrameEvents(std::int64_t next_step) {
  for (const PointerEvent& event : frame_events_) {
    // A press the UI took is no stroke of the world's; a release always goes, so a world
    // stroke never stays held because a button was pressed in the frame it ended.
    if (ui_captured_ && event.type != PointerEvent::Type::Up) continue;
    QueueAtStep(next_step, event);
  }
  frame_events_.clear();
}

void Input::PollInput(Engine& engine) {
  SettleFrameEvents(engine.time().fixed_step_count() + 1);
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
    frame_events_.push_back(event);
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

void Input::BeginFixedStep(Engine& engine) {
  const std::int64_t step = engine.time().fixed_step_count();
  // Every service has polled by the frame's first fixed step, the UI included.
  SettleFrameEvents(step);
  step_.down = false;
  step_.up = false;
  while (!step_queue_.empty() && step_queue_.front().step <= step) {
    const PointerEvent event = step_queue_.front().event;
    step_queue_.pop_front();
    step_.position = event.position;
    if (event.type == PointerEvent::Type::Down && !step_.held) {
      step_.held = true;
      step_.down = true;
    } else if (event.type == PointerEvent::Type::Up && step_.held) {
      step_.held = false;
      step_.up = true;
    }
  }
}

}  // namespace engine
