/*
 * Walks the system's interface list, which holds an entry per address, and stops at the first that
 * qualifies; a failed listing counts as no network.
 */
#include "engine/app/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

bool HasActiveNetworkInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning(std::string("Could not list network interfaces: ") + std::strerror(errno));
    return false;
  }
  bool found = false;
  for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    // An interface without an address has a null ifa_addr, so this must come before sa_family is
    // read.
    if (it->ifa_addr == nullptr) continue;
    const unsigned flags = it->ifa_flags;
    const int family = it->ifa_addr->sa_family;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
            (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine
