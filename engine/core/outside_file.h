#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file whose name comes from outside the program (a command line, a data dir, an
// asset): only a regular file is read, never a directory, FIFO or device (which could block or
// never end), and never more than `max_bytes`. False with *why ("not a regular file (a FIFO)",
// "file is too large (… bytes; at most …)", "cannot read file (…)") otherwise.
bool ReadRegularFile(const std::filesystem::path& file, std::size_t max_bytes, std::string* out,
                     std::string* why);

}  // namespace engine
