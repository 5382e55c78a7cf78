/*
 * Command-line reader for the analytics store. RunAnalyticsTool checks the arguments, opens the
 * store and hands it to one Print function, whose result becomes the exit code. Data goes to `out`
 * and complaints to `err`. Rows are read into memory before anything is printed, so a failed read
 * prints no rows, while a damaged event is reported and the rest carries on.
 */
#include "tools/analytics/analytics_tool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/time/date_time.h"
#include "tools/analytics/analytics_db.h"
#include "tools/analytics/level_funnel.h"
#include "tools/cli/tool_cli.h"

namespace tools::analytics {
namespace {

std::string Time(std::int64_t unix_ms) {
  return engine::FormatIso8601(engine::DateTimeFromUnixMillis(unix_ms, 0, false), 0);
}

int PrintEvents(const AnalyticsDb& db, std::ostream& out, std::ostream& err) {
  std::vector<StoredEvent> events;
  std::string error;
  if (!db.ReadEvents(&events, &error)) {
    err << "inkway-analytics: " << error << "\n";
    return 1;
  }
  int damaged = 0;
  for (const StoredEvent& e : events) {
    out << "#" << e.id << " " << Time(e.logged_at_ms) << " " << e.name;
    // Id, time and name come from their own columns, so they are still shown when the params are
    // damaged.
    if (!e.damage.empty()) {
      out << " (damaged)\n";
      err << "inkway-analytics: event #" << e.id << " (" << e.name << "): " << e.damage << "\n";
      ++damaged;
      continue;
    }
    // Texts are quoted so "12" and 12 read apart.
    for (const auto& [name, value] : e.params) out << " " << name << "=" << value.dump();
    out << "\n";
  }
  return damaged == 0 ? 0 : 1;
}

int PrintProperties(const AnalyticsDb& db, std::ostream& out, std::ostream& err) {
  std::vector<StoredProperty> properties;
  std::string error;
  if (!db.ReadProperties(&properties, &error)) {
    err << "inkway-analytics: " << error << "\n";
    return 1;
  }
  for (const StoredProperty& p : properties) {
    // Dumping the value as JSON quotes and escapes it, so a line break inside a value does not
    // split the row.
    out << p.name << " = " << nlohmann::json(p.value).dump() << " (set " << Time(p.set_at_ms)
        << ")\n";
  }
  return 0;
}

// setw applies only to the next item and is repeated for each cell, while left and right persist
// and are switched in every row. Header and rows must use the same widths.
void PrintFunnelTable(const char* title, const std::map<std::int64_t, LevelCounts>& levels,
                      std::ostream& out) {
  out << std::left << std::setw(8) << title << std::right << std::setw(8) << "starts"
      << std::setw(10) << "restarts" << std::setw(8) << "passes" << std::setw(8) << "fails"
      << "\n";
  for (const auto& [level, c] : levels) {
    out << std::left << std::setw(8) << level << std::right << std::setw(8) << c.starts
        << std::setw(10) << c.restarts << std::setw(8) << c.passes << std::setw(8) << c.fails
        << "\n";
  }
}

int PrintFunnel(const AnalyticsDb& db, std::ostream& out, std::ostream& err) {
  std::vector<StoredEvent> events;
  std::string error;
  if (!db.ReadEvents(&events, &error)) {
    err << "inkway-analytics: " << error << "\n";
    return 1;
  }
  const LevelFunnel funnel = BuildLevelFunnel(events);
  PrintFunnelTable("level", funnel.levels, out);
  // The bonus table is left out when nothing was counted for it; the level table prints its header
  // even without rows.
  if (!funnel.bonus_levels.empty()) {
    out << "\n";
    PrintFunnelTable("bonus", funnel.bonus_levels, out);
  }
  int problems = 0;
  // BuildLevelFunnel passes over damaged events without a note, so they are reported here. This
  // covers events of any name, and none of them appears in `skipped` as well.
  for (const StoredEvent& e : events) {
    if (e.damage.empty()) continue;
    err << "inkway-analytics: event #" << e.id << " (" << e.name << "): " << e.damage << "\n";
    ++problems;
  }
  for (const std::string& line : funnel.skipped) {
    err << "inkway-analytics: " << line << "\n";
    ++problems;
  }
  return problems == 0 ? 0 : 1;
}

}  // namespace

int RunAnalyticsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Reads the analytics store of an Inkway data dir", "inkway-analytics"};
  app.require_subcommand(1);
  std::string data_dir;
  // The subcommands share one data_dir variable, which is enough because exactly one of them is
  // accepted per run.
  const auto add = [&](const char* name, const char* about) {
    CLI::App* sub = app.add_subcommand(name, about);
    AddDataDirOption(*sub, data_dir)->required();
    return sub;
  };
  CLI::App* events = add("events", "every event with its parameters, in logged order");
  CLI::App* properties = add("properties", "every user property");
  CLI::App* funnel = add("funnel", "per level: starts, restarts, passes, fails");

  // Runs before the parser so that a mistyped command gets this message; no arguments, or a
  // leading option, go on to ParseToolArgs. The names must match the add calls above.
  if (!args.empty() && !args[0].starts_with("-") && args[0] != "events" &&
      args[0] != "properties" && args[0] != "funnel") {
    err << "inkway-analytics: unknown command \"" << args[0]
        << "\" (expected events, properties or funnel)\n";
    return 2;
  }
  // A value is an exit code that ends the run here; without one, the parsed command is carried
  // out.
  if (const std::optional<int> done = ParseToolArgs(app, args, out, err)) return *done;

  std::string error;
  std::optional<AnalyticsDb> db = AnalyticsDb::Open(data_dir, &error);
  if (!db) {
    err << "inkway-analytics: " << error << "\n";
    return 1;
  }
  if (events->parsed()) return PrintEvents(*db, out, err);
  if (properties->parsed()) return PrintProperties(*db, out, err);
  if (funnel->parsed()) return PrintFunnel(*db, out, err);
  return 2;
}

}  // namespace tools::analytics
