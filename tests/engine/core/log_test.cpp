#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A value that reaches the log (a stored string, a remote value) stays on its own line.
TEST(Log, LinesAreEscapedAndCutToOneBoundedLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string long_text(1 << 20, 'v');
  const std::string accents = std::string(kMaxLogLineBytes - 1, 'a') + "\xc3\xa9\xc3\xa9";
  const Case cases[] = {
      {"name 'x'\nE forged error", "name 'x'\\x0aE forged error"},
      {"\x1b[31mred\x1b[0m\r\t", "\\x1b[31mred\\x1b[0m\\x0d\\x09"},
      {"caf\xc3\xa9 \x7f", "caf\xc3\xa9 \\x7f"},
      {long_text, std::string(kMaxLogLineBytes, 'v') + "... (" +
                      std::to_string(long_text.size() - kMaxLogLineBytes) + " more bytes)"},
      // never cut inside a UTF-8 sequence
      {accents, std::string(kMaxLogLineBytes - 1, 'a') + "... (4 more bytes)"},
      // an escape that starts inside the limit is written whole
      {std::string(kMaxLogLineBytes - 1, 'a') + "\nbbb",
       std::string(kMaxLogLineBytes - 1, 'a') + "\\x0a... (3 more bytes)"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Log::Warning(c.text);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.expected) << c.text.substr(0, 60);
  }
}

}  // namespace
}  // namespace engine
