#include "engine/core/log.h"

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

}  // namespace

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

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const char letter = LogLevelLetter(level);
  if (state.stderr_enabled) {
    std::fprintf(stderr, "%c %.*s\n", letter, static_cast<int>(text.size()), text.data());
  }
  if (state.copy != nullptr) {
    std::fprintf(state.copy, "%c %.*s\n", letter, static_cast<int>(text.size()), text.data());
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
