#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

// Hands an address to the desktop's handler program (xdg-open) without a shell: the address is
// a single argument, so nothing in it is ever interpreted. The launch does not wait for the
// handler; finished handlers are reaped on later launches and on destruction.
class DesktopUrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open");
  ~DesktopUrlOpener();
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  // True when the handler was started (not whether it found an application for the address).
  bool Open(const std::string& address);

  // Blocks until every started handler has exited; for tests and orderly shutdown.
  void WaitForAll();
  std::size_t RunningCount() const { return children_.size(); }

 private:
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
