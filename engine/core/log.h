#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines go to standard error as "I text", "W text" or "E text" and to every
// registered sink. It is process-wide like any platform log, and safe to call from SDK threads.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns a token for RemoveSink. Sinks run under the log's lock: they must not log.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // Standard error output can be silenced (tests keep it on by default).
  static void SetStderrEnabled(bool enabled);
  static bool OpenCopyFile(const std::string& path);  // --log-file
};

char LogLevelLetter(LogLevel level);

// Every line is written as LogSafeText gives it: control characters (newlines, ESC) shown as
// "\x0a" escapes and text beyond kMaxLogLineBytes cut with "... (N more bytes)".
inline constexpr std::size_t kMaxLogLineBytes = 2000;
std::string LogSafeText(std::string_view text);

// Records every line written while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;  // any line containing text
  int Count(std::string_view text) const;      // lines containing text
  int CountLevel(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int token_;
};

}  // namespace engine
