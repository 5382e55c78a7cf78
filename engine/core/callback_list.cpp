/*
 * Issues callback tokens from 1, leaving 0 to bound member functions.
 */
#include "engine/core/callback_list.h"

#include <atomic>

namespace engine {

std::uint64_t NextCallbackToken() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace engine
