#pragma once

#include <string>

namespace VelmorFoundation {

// Counts one app launch into the session records and returns the analytics text
// "ss<SessionID>:dfi<DayFromInstall>:d<EngageDay>". Days are whole 24-hour periods since the
// first launch (not calendar days), so EngageDay counts the periods the app was launched in,
// from 0. The game's start-up sets the result as the "session_id" user property.
std::string CountSessionLaunch();

}  // namespace VelmorFoundation
