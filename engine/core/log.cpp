#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int next_token = 1;
  bool stderr_enabled = true;
  std::FILE* copy = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// Appends text to *out as LogSafeText gives it.
void AppendLogSafeText(std::string_view text, std::string* out) {
  const std::size_t origin = out->size();
  const auto written = [out, origin] {
    return out->size() - origin;
  };
  std::size_t i = 0;
  while (i < text.size() && written() < kMaxLogLineBytes) {
    // Plain characters go over in one run, up to the next control character or the limit.
    std::size_t run = i;
    const std::size_t room = i + (kMaxLogLineBytes - written());
    while (run < text.size() && run < room && !IsControl(static_cast<unsigned char>(text[run])))
      ++run;
    out->append(text.data() + i, run - i);
    i = run;
    if (i < text.size() && written() < kMaxLogLineBytes &&
        IsControl(static_cast<unsigned char>(text[i]))) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
      out->append(escaped);
      ++i;
    }
  }
  if (i < text.size()) {
    // Cut at a character boundary, never inside a UTF-8 sequence.
    while (written() > 0 && (static_cast<unsigned char>(out->back()) & 0xC0) == 0x80) {
      out->pop_back();
      --i;
    }
    if (written() > 0 && static_cast<unsigned char>(out->back()) >= 0xC0) {
      out->pop_back();
      --i;
    }
    out->append("... (" + std::to_string(text.size() - i) + " more bytes)");
  }
}

}  // namespace

std::string LogSafeText(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxLogLineBytes) + 16);
  AppendLogSafeText(text, &out);
  return out;
}

char LogLevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warning:
      return 'W';
    case LogLevel::Error:
      return 'E';
  }
  return '?';
}

void Log::Write(LogLevel level, std::string_view raw_text) {
  // Texts carry stored and outside values: one line each, of a bounded length, so a value can
  // neither forge a line of its own nor flood the log. The line is made whole before the lock
  // and goes out in one write, unbuffered, so a crash loses none of it.
  std::string line;
  line.reserve(std::min(raw_text.size(), kMaxLogLineBytes) + 24);
  line += LogLevelLetter(level);
  line += ' ';
  AppendLogSafeText(raw_text, &line);
  line += '\n';
  const std::string_view text = std::string_view(line).substr(2, line.size() - 3);
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderr_enabled) std::fwrite(line.data(), 1, line.size(), stderr);
  if (state.copy != nullptr) {
    std::fwrite(line.data(), 1, line.size(), state.copy);
    std::fflush(state.copy);
  }
  for (auto& [token, sink] : state.sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const int token = state.next_token++;
  state.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(token);
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderr_enabled = enabled;
}

bool Log::OpenCopyFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.copy != nullptr) std::fclose(state.copy);
  state.copy = std::fopen(path.c_str(), "a");
  return state.copy != nullptr;
}

LogCapture::LogCapture()
    : token_(Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(token_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& line : lines_) n += line.text.find(text) != std::string::npos ? 1 : 0;
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
