/*
 * Turns a recorded attempt into one line of JSON and back, and moves that text to and from disk.
 * Writing takes the record as it stands, while reading checks each known field's type and range
 * before storing it and stops at the first problem. The part readers return a problem text, which
 * AttemptFromJson turns into nullopt plus *why, and ReadAttemptFile then puts the file's name in
 * front. A half-filled Attempt never reaches the caller, because it is a local that is returned
 * only at the very end.
 */
#include "game/replay/attempt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_nesting.h"
#include "engine/core/outside_file.h"

namespace inkway {
namespace {

using Type = engine::PointerEvent::Type;
using nlohmann::json;

constexpr const char* kFormatName = "inkway-attempt";
// The document nests three levels: the object, the event list, an event.
constexpr int kMaxNesting = 8;

// These words must match the ones TypeNamed accepts, or a written file could not be read back. A
// value outside the enum is written as "move".
const char* TypeName(Type type) {
  switch (type) {
    case Type::Down:
      return "down";
    case Type::Up:
      return "up";
    case Type::Move:
    default:
      return "move";
  }
}

std::optional<Type> TypeNamed(const std::string& name) {
  if (name == "down") return Type::Down;
  if (name == "move") return Type::Move;
  if (name == "up") return Type::Up;
  return std::nullopt;
}

// Why reading failed; the reader returns nullopt right after.
class Failure {
 public:
  explicit Failure(std::string* why) : why_(why) {}
  // Returning nullopt_t lets a reader write "return fail(...)" whatever its optional holds. A
  // caller that passes a null why still gets the nullopt, just without the reason.
  std::nullopt_t operator()(std::string text) const {
    if (why_ != nullptr) *why_ = std::move(text);
    return std::nullopt;
  }

 private:
  std::string* why_;
};

// A whole number in [minimum, maximum]; a value too large for 64 bits is out of range too.
std::optional<std::int64_t> WholeIn(const json& value, std::int64_t minimum, std::int64_t maximum) {
  if (!value.is_number_integer()) return std::nullopt;
  // Unsigned values are compared before the signed conversion, which could wrap them:
  // 18446744073709551615 would become -1, and "release" accepts -1. The cast of maximum needs it
  // to be non-negative, as it is in each call here. A number written with a fraction, such as 3.0,
  // is already refused above.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum)) {
    return std::nullopt;
  }
  const auto number = value.get<std::int64_t>();
  if (number < minimum || number > maximum) return std::nullopt;
  return number;
}

std::optional<float> Coordinate(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // NaN needs its own test, since it compares false with everything and would pass the range
  // check.
  if (!std::isfinite(v) || std::fabs(v) > Attempt::kMaxCoordinate) return std::nullopt;
  return static_cast<float>(v);
}

// The shortest decimal that reads back as the same float ("1094.4", not 1094.4000244140625):
// small files, and a replay feeds the very positions that were recorded.
double ShortestDecimal(float value) {
  char text[32];
  // One byte is held back because to_chars writes no terminator and strtod needs one. Should the
  // conversion fail, the plain widened value is used, which is still the same float.
  const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  if (error != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// Null means the key is absent; a key present with the value null gives a valid pointer, so the
// type checks refuse it. The pointer goes into doc and lives no longer than doc does.
const json* Field(const json& doc, std::string_view name) {
  const auto it = doc.find(name);
  return it == doc.end() ? nullptr : &*it;
}

std::string StepRange(std::int64_t minimum) {
  return std::to_string(minimum) + ".." + std::to_string(Attempt::kMaxStep);
}

// Each reader of a part returns what is wrong with it; empty when it is sound.
std::string ReadEvents(const json& list, Attempt& attempt) {
  if (!list.is_array()) return "events: not a list";
  if (list.size() > Attempt::kMaxEvents) {
    return "events: more than " + std::to_string(Attempt::kMaxEvents);
  }
  // Each accepted step becomes the minimum for the next one, and starting at 1 refuses step 0.
  // Steps 5, 5, 9 pass, since one step may hold several events; 5, 4 fails at the second event
  // with the range 5..30000.
  std::int64_t previous = 1;
  attempt.events.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = "events[" + std::to_string(i) + "]";
    const json& e = list[i];
    if (!e.is_array() || e.size() != 4 || !e[1].is_string()) {
      return at + ": not [step, \"down\"|\"move\"|\"up\", x, y]";
    }
    const std::optional<std::int64_t> step = WholeIn(e[0], previous, Attempt::kMaxStep);
    if (!step) {
      return at + "[0]: not a step in " + StepRange(previous) + " (steps never go back)";
    }
    const std::optional<Type> type = TypeNamed(e[1].get<std::string>());
    if (!type) return at + "[1]: not \"down\", \"move\" or \"up\"";
    const std::optional<float> x = Coordinate(e[2]);
    const std::optional<float> y = Coordinate(e[3]);
    // Names the first bad coordinate: index 2 when x failed, index 3 when only y did.
    if (!x || !y) {
      return at + "[" + (x ? "3" : "2") + "]: not a number within +-" +
             std::to_string(static_cast<int>(Attempt::kMaxCoordinate));
    }
    attempt.events.push_back({*step, {*type, {*x, *y}}});
    previous = *step;
  }
  return {};
}

std::string ReadLooks(const json* looks, Attempt& attempt) {
  if (looks == nullptr) return {};
  if (!looks->is_object()) return "looks: not an object";
  for (const StoredInt& key : kAttemptLookKeys) {
    const json* value = Field(*looks, key.key);
    if (value == nullptr) continue;
    const std::optional<std::int64_t> id = WholeIn(*value, 0, Attempt::kMaxLookId);
    if (!id) {
      return "looks." + std::string(key.key) + ": not a whole number in 0.." +
             std::to_string(Attempt::kMaxLookId);
    }
    attempt.looks.emplace_back(key, static_cast<int>(*id));
  }
  // Each known key found added exactly one entry, so the sizes differ only if the object holds
  // some other key: {"current_car": 2, "hat": 1} has size 2 against 1 entry. This relies on
  // attempt.looks being empty on entry.
  if (looks->size() != attempt.looks.size()) {
    return "looks: a key other than current_car, current_smoke or current_bg";
  }
  return {};
}

}  // namespace

std::string AttemptToJson(const Attempt& attempt) {
  using ordered = nlohmann::ordered_json;
  // Made an explicit array, as looks below is made an explicit object, so that an attempt without
  // entries writes [] and {}. A default json value would be written as null, which the readers
  // refuse.
  ordered events = ordered::array();
  for (const engine::StepPointerEvent& e : attempt.events) {
    // The braces become a JSON array because the first element is a number; the outer document's
    // braces become an object because each element is a pair led by a string.
    events.push_back({e.step, TypeName(e.event.type), ShortestDecimal(e.event.position.x),
                      ShortestDecimal(e.event.position.y)});
  }
  ordered looks = ordered::object();
  for (const auto& [key, id] : attempt.looks) looks[std::string(key.key)] = id;
  const ordered doc = {{"format", kFormatName},
                       {"version", Attempt::kFormatVersion},
                       {"build", attempt.build},
                       {"level", attempt.level},
                       {"bonus", attempt.bonus},
                       {"looks", std::move(looks)},
                       {"outcome", attempt.won ? "win" : "lose"},
                       {"steps", attempt.steps},
                       {"release", attempt.release_step},
                       {"events", std::move(events)}};
  // A build name is ours, but never let a stray byte turn writing into a throw.
  return doc.dump(-1, ' ', false, ordered::error_handler_t::replace) + "\n";
}

std::optional<Attempt> AttemptFromJson(const std::string& text, std::string* why) {
  const Failure fail(why);
  // Checked on the raw text, so input nested too deeply never gets to the parser.
  if (std::optional<std::string> deep = engine::JsonNestingError(text, kMaxNesting)) {
    return fail(*deep);
  }
  // With exceptions turned off, malformed text yields a discarded value, which has to be tested
  // before anything else is asked of it.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");

  const json* format = Field(doc, "format");
  if (format == nullptr || *format != kFormatName) {
    return fail(std::string("format: not \"") + kFormatName + "\"");
  }
  const json* version = Field(doc, "version");
  // WholeIn gives nullopt for a wrong type or range, and an empty optional is unequal to any
  // version, so this one comparison covers those cases too.
  if (version == nullptr || WholeIn(*version, 1, 1000000) != Attempt::kFormatVersion) {
    return fail("version: not " + std::to_string(Attempt::kFormatVersion));
  }
  // Build, bonus, looks and release may be absent and then keep the defaults of Attempt; level,
  // outcome, steps and events are required. Unknown keys at this level are ignored, unlike those
  // inside looks.
  Attempt attempt;
  const json* build = Field(doc, "build");
  if (build != nullptr) {
    if (!build->is_string() ||
        build->get_ref<const std::string&>().size() > Attempt::kMaxBuildChars)
      return fail("build: not a text of at most " + std::to_string(Attempt::kMaxBuildChars) +
                  " bytes");
    attempt.build = build->get<std::string>();
  }
  const json* level = Field(doc, "level");
  const std::optional<std::int64_t> number =
      level != nullptr ? WholeIn(*level, 1, Attempt::kMaxLevel) : std::nullopt;
  if (!number) return fail("level: not a whole number in 1.." + std::to_string(Attempt::kMaxLevel));
  attempt.level = static_cast<int>(*number);
  const json* bonus = Field(doc, "bonus");
  if (bonus != nullptr && !bonus->is_boolean()) return fail("bonus: not true or false");
  attempt.bonus = bonus != nullptr && bonus->get<bool>();
  if (std::string problem = ReadLooks(Field(doc, "looks"), attempt); !problem.empty()) {
    return fail(std::move(problem));
  }

  const json* outcome = Field(doc, "outcome");
  if (outcome == nullptr || !(*outcome == "win" || *outcome == "lose")) {
    return fail("outcome: not \"win\" or \"lose\"");
  }
  attempt.won = *outcome == "win";
  const json* steps = Field(doc, "steps");
  const std::optional<std::int64_t> decided =
      steps != nullptr ? WholeIn(*steps, 0, Attempt::kMaxStep) : std::nullopt;
  if (!decided) return fail("steps: not a step in " + StepRange(0));
  attempt.steps = *decided;
  const json* release = Field(doc, "release");
  if (release != nullptr) {
    const std::optional<std::int64_t> lift = WholeIn(*release, -1, Attempt::kMaxStep);
    // Zero lies inside the range given to WholeIn but is no step, as steps count from 1; -1 stands
    // for no lift.
    if (!lift || *lift == 0) return fail("release: not -1 or a step in " + StepRange(1));
    attempt.release_step = *lift;
  }
  const json* events = Field(doc, "events");
  if (events == nullptr) return fail("events: missing");
  if (std::string problem = ReadEvents(*events, attempt); !problem.empty()) {
    return fail(std::move(problem));
  }
  return attempt;
}

std::optional<Attempt> ReadAttemptFile(const std::filesystem::path& file, std::string* why) {
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(file, Attempt::kMaxFileBytes, &text, &problem)) {
    if (why != nullptr) *why = file.string() + ": " + problem;
    return std::nullopt;
  }
  // The reason goes to a local first, so the file name can be put before it and a null why is
  // allowed.
  std::optional<Attempt> attempt = AttemptFromJson(text, &problem);
  if (!attempt && why != nullptr) *why = file.string() + ": " + problem;
  return attempt;
}

bool WriteAttemptFile(const std::filesystem::path& file, const Attempt& attempt, std::string* why) {
  std::filesystem::path temporary = file;
  // Appending keeps the temporary file in the target's folder, so the rename stays within one
  // directory. "attempt-1.json" becomes "attempt-1.json.part", the ending AttemptRecorder::Prune
  // looks for when it clears stale files.
  temporary += ".part";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << AttemptToJson(attempt);
    // Flushing brings a late write error, such as a full disk, into the stream's state before it
    // is tested. The enclosing block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      if (why != nullptr) *why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    if (why != nullptr) {
      *why = "cannot rename " + temporary.string() + " to " + file.string() + ": " + ec.message();
    }
    // Comes after the message is built, because remove overwrites ec.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace inkway
