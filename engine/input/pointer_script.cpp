/*
 * Turns a JSON pointer script into events sorted by frame and plays them into Input. Loading reads
 * the file under a size limit, parses it and checks it event by event; the first bad event fails
 * the whole script with a message naming the source and the JSON path. During play, Pump walks the
 * sorted list once with a cursor that moves forward, queueing plain events as they stand. A press
 * names an object instead of a point, and its position is looked up only when its frame comes.
 */
#include "engine/input/pointer_script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/outside_file.h"
#include "engine/prefab/json_document.h"

namespace engine {
namespace {

using nlohmann::json;

// A script is a flat list of events; scripts of long runs stay far below these.
constexpr std::size_t kMaxScriptBytes = 64u << 20;
// Passed to ParseJsonText as its nesting limit. An event's own fields sit three containers deep:
// the root object, the events array and the event object.
constexpr int kMaxScriptNesting = 8;

// Carries the source name and the error slot through the readers. Fail always returns false so
// that a reader can report and leave in one statement, and it accepts a null error. The source is
// only a view, so its text must outlive the parse.
struct ParseContext {
  std::string_view source;
  std::string* error;

  bool Fail(const std::string& path, const std::string& message) const {
    if (error != nullptr) *error = std::string(source) + ": " + path + ": " + message;
    return false;
  }
};

// The JSON value's kind as a script author would name it, for "expected X, got Y" messages.
std::string KindOf(const json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  // Integers are tested before is_number, which is true for them as well and would report them as
  // "a number".
  if (value.is_number_integer() || value.is_number_unsigned()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  return "an object";
}

// Accepts whole frame indexes from 0 to the largest int64. The parser stores non-negative integers
// as unsigned, so these take the first branch and are checked against the int64 limit before the
// cast: 9223372036854775808 is refused instead of turning negative. Negative integers reach the
// last check, and 3.0 is refused because it is stored as a float.
bool ReadFrame(const json& event, const std::string& path, const ParseContext& ctx,
               std::int64_t* frame) {
  const auto it = event.find("at");
  if (it == event.end()) return ctx.Fail(path, "missing \"at\" (the frame index)");
  const std::string at_path = path + ".at";
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return ctx.Fail(at_path, "frame " + std::to_string(value) + " is too large");
    }
    *frame = static_cast<std::int64_t>(value);
    return true;
  }
  if (!it->is_number_integer()) {
    return ctx.Fail(at_path, "expected an integer frame index, got " + KindOf(*it));
  }
  *frame = it->get<std::int64_t>();
  if (*frame < 0) return ctx.Fail(at_path, "negative frame " + std::to_string(*frame));
  return true;
}

// A number off the canvas is no error: it is moved to the nearest edge with a warning, so x = 1200
// with a limit of 1080 becomes 1080. A missing or non-numeric value fails the event.
bool ReadCoordinate(const json& event, const char* key, float limit, const std::string& path,
                    const ParseContext& ctx, float* out) {
  const auto it = event.find(key);
  if (it == event.end()) return ctx.Fail(path, std::string("missing \"") + key + "\"");
  const std::string key_path = path + "." + key;
  if (!it->is_number()) {
    return ctx.Fail(key_path, "expected a number of canvas pixels, got " + KindOf(*it));
  }
  const double value = it->get<double>();
  const double clamped = std::clamp(value, 0.0, static_cast<double>(limit));
  if (clamped != value) {
    std::ostringstream line;
    line << ctx.source << ": " << key_path << ": " << value << " is outside the canvas (0.."
         << limit << "), clamped to " << clamped;
    Log::Warning(line.str());
  }
  *out = static_cast<float>(clamped);
  return true;
}

bool ReadEvent(const json& event, std::size_t index, const ParseContext& ctx,
               std::vector<ScriptedPointerEvent>* out) {
  const std::string path = "$.events[" + std::to_string(index) + "]";
  if (!event.is_object()) return ctx.Fail(path, "expected an event object, got " + KindOf(event));

  std::int64_t frame = 0;
  if (!ReadFrame(event, path, ctx, &frame)) return false;

  const auto type_it = event.find("type");
  if (type_it == event.end()) return ctx.Fail(path, "missing \"type\"");
  if (!type_it->is_string()) {
    return ctx.Fail(path + ".type", "expected a string, got " + KindOf(*type_it));
  }
  const std::string type = type_it->get<std::string>();
  // A press is handled before the coordinates are read, as it has none; its position stays at the
  // default and is not used. The Down type stands for the whole press, since PressObject queues
  // both halves itself.
  if (type == "press") {
    const auto object_it = event.find("object");
    if (object_it == event.end()) {
      return ctx.Fail(path, "missing \"object\" (the scene path of the UI object to press)");
    }
    // An empty path must be refused here, because Pump takes an empty object to mean a plain event
    // and would queue it at the default position.
    if (!object_it->is_string() || object_it->get<std::string>().empty()) {
      return ctx.Fail(path + ".object", "expected a scene path, got " + KindOf(*object_it));
    }
    ScriptedPointerEvent press;
    press.frame = frame;
    press.event.type = PointerEvent::Type::Down;
    press.object = object_it->get<std::string>();
    out->push_back(std::move(press));
    return true;
  }
  const bool click = type == "click";
  PointerEvent::Type kind = PointerEvent::Type::Move;
  if (type == "down" || click) {
    kind = PointerEvent::Type::Down;
  } else if (type == "up") {
    kind = PointerEvent::Type::Up;
  } else if (type != "move") {
    return ctx.Fail(path + ".type",
                    "unknown type \"" + type + "\" (expected down, move, up, click or press)");
  }

  Vec2 position;
  if (!ReadCoordinate(event, "x", Input::kCanvasWidth, path, ctx, &position.x)) return false;
  if (!ReadCoordinate(event, "y", Input::kCanvasHeight, path, ctx, &position.y)) return false;

  out->push_back({frame, PointerEvent{kind, position}, {}});
  // A click becomes two events with the same frame and position. They are appended down first, and
  // the stable sort keeps that order.
  if (click) out->push_back({frame, PointerEvent{PointerEvent::Type::Up, position}, {}});
  return true;
}

}  // namespace

std::optional<PointerScript> ParsePointerScript(std::string_view text, std::string_view source,
                                                std::string* error) {
  const ParseContext ctx{source, error};
  std::string why;
  std::optional<json> parsed = ParseJsonText(text, &why, kMaxScriptNesting);
  if (!parsed) {
    ctx.Fail("$", "not valid JSON (" + why + ")");
    return std::nullopt;
  }
  const json& root = *parsed;
  if (!root.is_object()) {
    ctx.Fail("$", "expected an object with an \"events\" array, got " + KindOf(root));
    return std::nullopt;
  }
  const auto events = root.find("events");
  if (events == root.end()) {
    ctx.Fail("$", "missing \"events\"");
    return std::nullopt;
  }
  if (!events->is_array()) {
    ctx.Fail("$.events", "expected an array, got " + KindOf(*events));
    return std::nullopt;
  }

  PointerScript script;
  for (std::size_t i = 0; i < events->size(); ++i) {
    // Events read so far are dropped with the local script, so a caller gets the whole script or
    // nothing.
    if (!ReadEvent((*events)[i], i, ctx, &script.events)) return std::nullopt;
  }
  // Frame order; stable, so the events of one frame keep their file order.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedPointerEvent& a, const ScriptedPointerEvent& b) {
                     return a.frame < b.frame;
                   });
  return script;
}

std::optional<PointerScript> LoadPointerScript(const std::filesystem::path& file,
                                               std::string* error) {
  std::string text;
  std::string why;
  if (!ReadRegularFile(file, kMaxScriptBytes, &text, &why)) {
    if (error != nullptr) *error = file.string() + ": cannot read pointer script (" + why + ")";
    return std::nullopt;
  }
  return ParsePointerScript(text, file.string(), error);
}

// Input calls this before it drains its queue, so what is queued here applies in the same frame.
// The test is <= rather than ==, so if frame 5 is pumped straight after frame 2, events for 3 and
// 4 are still delivered, late but in order.
void ScriptedPointer::Pump(std::int64_t frame, Input& input) {
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    const ScriptedPointerEvent& scripted = script_.events[next_];
    if (scripted.object.empty()) {
      input.Queue(scripted.event);
    } else {
      PressObject(scripted, input);
    }
    ++next_;
  }
}

void ScriptedPointer::PressObject(const ScriptedPointerEvent& scripted, Input& input) {
  // This text is reported when no locator is set; otherwise the locator may replace it with its
  // own reason.
  std::string why = "nothing can find objects for this script";
  const std::optional<Vec2> at = locator_ ? locator_(scripted.object, &why) : std::nullopt;
  // A press that finds no position is logged and dropped. Pump still steps past it, so it is not
  // tried again and later events go on.
  if (!at) {
    Log::Error("Script press at frame " + std::to_string(scripted.frame) + ": \"" +
               scripted.object + "\" cannot be pressed: " + why);
    return;
  }
  // Both halves go in together, so Input reports pointerDown and pointerUp in one frame if the
  // pointer was not already held.
  input.Queue(PointerEvent{PointerEvent::Type::Down, *at});
  input.Queue(PointerEvent{PointerEvent::Type::Up, *at});
}

}  // namespace engine
