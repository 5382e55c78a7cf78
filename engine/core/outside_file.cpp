/*
 * Reads a bounded regular file into a string through one POSIX descriptor. It opens the path, asks
 * the open descriptor for type and size, then reads in chunks to the end of the file while holding
 * the total to the same limit. A failure returns false with its reason in *why; neither output
 * pointer is tested for null.
 */
#include "engine/core/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOfSpecialFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Closes the descriptor on every way out of the reader, after *why has been built from errno. It
// is not copyable because two owners would close the same descriptor twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// With at_least the size is a lower bound: a limit of 100 gives "file is too large (over 100
// bytes; at most 100)".
std::string TooLarge(std::size_t size, std::size_t max_bytes, bool at_least) {
  return "file is too large (" + std::string(at_least ? "over " : "") + std::to_string(size) +
         " bytes; at most " + std::to_string(max_bytes) + ")";
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::size_t max_bytes, std::string* out,
                     std::string* why) {
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever before the check.
  const Fd fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    *why = std::string("cannot read file (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat info {};
  // Asks the descriptor rather than the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (fstat(fd.get(), &info) != 0) {
    *why = std::string("cannot read file (") + std::strerror(errno) + ")";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *why = std::string("not a regular file (") + KindOfSpecialFile(info.st_mode) + ")";
    return false;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > max_bytes) {
    *why = TooLarge(size, max_bytes, false);
    return false;
  }
  out->clear();
  out->reserve(size);
  // Read to the end rather than trusting the size: the file may grow while it is read.
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      *why = std::string("cannot read file (") + std::strerror(errno) + ")";
      return false;
    }
    if (n == 0) break;
    // Tested before the append, so *out never grows past max_bytes; a total equal to the limit
    // still passes.
    if (out->size() + static_cast<std::size_t>(n) > max_bytes) {
      *why = TooLarge(max_bytes, max_bytes, true);
      out->clear();
      return false;
    }
    out->append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace engine
