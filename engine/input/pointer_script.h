#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// One pointer event of a script and the frame it is applied in.
struct ScriptedPointerEvent {
  std::int64_t frame = 0;  // 0 = the first frame after start-up
  PointerEvent event;
  // A press by name: the UI object at this scene path, pressed at its centre when the frame
  // comes (a down and an up). Empty for events at fixed positions.
  std::string object;
};

// Scripted pointer input, the format tests, tools and bug reports share:
//   {"events": [{"at": FRAME, "type": "down"|"move"|"up"|"click", "x": PX, "y": PX}, ...]}
// Positions are canvas pixels (1080x1920, origin top-left). A "click" is a down and an up in the
// same frame. {"at": FRAME, "type": "press", "object": "Main Canvas/Win Panel/Box/Decline Button"}
// presses a UI object by its scene path, at its centre, as a finger would. Events are kept in
// frame order; those of one frame stay in file order.
struct PointerScript {
  std::vector<ScriptedPointerEvent> events;

  // Frame of the last event; -1 for an empty script.
  std::int64_t LastFrame() const { return events.empty() ? -1 : events.back().frame; }
};

// Parses script text. `source` names the file in messages. On a bad script returns nothing and
// sets `error` to one line naming the source and the JSON path of the fault, like
// `level.json: $.events[2].type: unknown type "tap"`. Positions outside the canvas are clamped
// onto it with a warning line.
std::optional<PointerScript> ParsePointerScript(std::string_view text, std::string_view source,
                                                std::string* error);
// Reads and parses a script file; an unreadable file is an error like a bad one.
std::optional<PointerScript> LoadPointerScript(const std::filesystem::path& file,
                                               std::string* error);

// Plays a script into Input: add it with `input.AddSource(...)`. Input pumps it at the start of
// every input phase with the engine's frame index, so each event lands in exactly the frame it
// names. Events whose frame has already passed when pumped (a script attached mid-run) are
// applied at once, in order.
class ScriptedPointer final : public PointerSource {
 public:
  // Finds where to press the object at a path; nothing (and why) when it cannot be pressed.
  using ObjectLocator = std::function<std::optional<Vec2>(std::string_view path, std::string* why)>;

  explicit ScriptedPointer(PointerScript script, ObjectLocator locator = nullptr)
      : script_(std::move(script)), locator_(std::move(locator)) {}

  void Pump(std::int64_t frame, Input& input) override;

  bool finished() const { return next_ >= script_.events.size(); }
  const PointerScript& script() const { return script_; }

 private:
  // A press by name: one error line and no event when the object cannot be pressed.
  void PressObject(const ScriptedPointerEvent& scripted, Input& input);

  PointerScript script_;
  ObjectLocator locator_;
  std::size_t next_ = 0;
};

}  // namespace engine
