/*
 * Turns a JSON text file into two maps from level number to a line of canvas points, and looks
 * lines up in them. Loading runs in stages: read the text, parse it, then walk the top-level
 * fields and hand each known series to one shared reader. Problems are appended to the caller's
 * issue list instead of being thrown, so one bad entry costs only itself, while an unreadable or
 * unparsable file ends the load with both maps empty.
 */
#include "tools/level/reference_lines.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/core/json_nesting.h"

namespace tools::level {
namespace {

using nlohmann::json;

constexpr double kCanvasWidth = 1080.0;
constexpr double kCanvasHeight = 1920.0;

// A number key such as "12": positive, no sign, no leading zeros or trailing text.
bool ParseNumberKey(const std::string& key, int* out) {
  // Refusing a leading zero keeps keys unique: "07" and "7" would otherwise both land on entry 7.
  if (key.empty() || key[0] == '0') return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  // "12a" stops before the end, "-3" parses but is not positive, and a number too big for int sets
  // ec.
  if (ec != std::errc() || end != key.data() + key.size() || value <= 0) return false;
  *out = value;
  return true;
}

void ReadSeries(const json& series, const std::string& file, const std::string& name,
                std::map<int, Line>* out, LevelIssues* issues) {
  const std::string base = "/" + name;
  if (!series.is_object()) {
    issues->push_back(
        {LevelIssue::Severity::Error, file, base,
         std::string("expected an object of number -> points, got ") + series.type_name()});
    return;
  }
  for (auto it = series.begin(); it != series.end(); ++it) {
    const std::string path = base + "/" + it.key();
    int number = 0;
    if (!ParseNumberKey(it.key(), &number)) {
      issues->push_back(
          {LevelIssue::Severity::Error, file, path, "'" + it.key() + "' is not a level number"});
      continue;
    }
    const json& points = it.value();
    if (!points.is_array() || points.empty()) {
      issues->push_back(
          {LevelIssue::Severity::Error, file, path, "expected a non-empty array of [x, y] points"});
      continue;
    }
    Line line;
    // Stays true only if each point passes; the first bad point ends the loop, so a line gives at
    // most one issue and is stored whole or not at all.
    bool ok = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const json& p = points[i];
      const std::string point_path = path + "/" + std::to_string(i);
      ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
      if (!ok) {
        issues->push_back({LevelIssue::Severity::Error, file, point_path,
                           "expected a point [x, y] in canvas pixels"});
        break;
      }
      const double x = p[0].get<double>();
      const double y = p[1].get<double>();
      // A finger never leaves the canvas, so neither may a reference line.
      ok = std::isfinite(x) && std::isfinite(y) && x >= 0.0 && x <= kCanvasWidth && y >= 0.0 &&
           y <= kCanvasHeight;
      if (!ok) {
        issues->push_back(
            {LevelIssue::Severity::Error, file, point_path,
             "point [" + p[0].dump() + ", " + p[1].dump() + "] is outside the 1080x1920 canvas"});
        break;
      }
      // Narrowed to float only after the range check, which runs on the full double values.
      line.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    if (ok) (*out)[number] = std::move(line);
  }
}

}  // namespace

// The pointer refers into this object's own map, so it must not outlive the object or the entry;
// null means no line is stored for that number.
const Line* ReferenceLines::Find(int number, bool is_bonus) const {
  const auto& series = is_bonus ? bonus : levels;
  const auto it = series.find(number);
  return it == series.end() ? nullptr : &it->second;
}

ReferenceLines LoadReferenceLines(const std::filesystem::path& file, LevelIssues* issues) {
  ReferenceLines lines;
  const std::string name = file.string();
  std::string text;
  std::string why;
  if (!engine::ReadTextFile(file, &text, &why)) {
    issues->push_back({LevelIssue::Severity::Error, name, "/", why});
    return lines;
  }
  // Text that fails the nesting check is never parsed. The false argument makes parse return a
  // discarded value instead of throwing, so both failures meet in the check below.
  const json doc = engine::JsonNestingError(text) ? json(json::value_t::discarded)
                                                  : json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    issues->push_back({LevelIssue::Severity::Error, name, "/",
                       "malformed JSON: expected {\"levels\": {...}, \"bonus\": {...}}"});
    return lines;
  }
  // A missing "levels" or "bonus" raises no issue; its map just stays empty.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "levels") {
      ReadSeries(it.value(), name, "levels", &lines.levels, issues);
    } else if (it.key() == "bonus") {
      ReadSeries(it.value(), name, "bonus", &lines.bonus, issues);
    } else {
      issues->push_back(
          {LevelIssue::Severity::Error, name, "/" + it.key(), "unknown field '" + it.key() + "'"});
    }
  }
  return lines;
}

}  // namespace tools::level
