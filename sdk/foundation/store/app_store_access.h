#pragma once

namespace platform {
class AppStoreService;
}

namespace VelmorFoundation {

// The app store service of the bound engine; when the app added none, one is added reading the
// SDK data dir's store profile. Main thread.
platform::AppStoreService& AppStore();

}  // namespace VelmorFoundation
