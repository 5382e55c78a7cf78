#pragma once

namespace engine {

// True when some network interface is up, running, not loopback and has an IPv4 or IPv6
// address. A cheap local check: it says a route may exist, not that a server answers.
bool HasActiveNetworkInterface();

}  // namespace engine
