#pragma once

namespace platform::ads {
class SimulatedAdNetworks;
}

namespace VelmorFoundation::Ads {

// The ad network SDKs the adapters talk to: the simulated networks the app (or a test) added to
// the bound engine, else ones added now with the data dir's profile, delivering on their own
// thread. First reach them on the main thread.
platform::ads::SimulatedAdNetworks& AdNetworks();

}  // namespace VelmorFoundation::Ads
