#pragma once

#include <string>
#include <string_view>

namespace inkway {

// The build a recorded attempt names: the game's version and the source commit it was built
// from ("1.0.0+3f2a9c1d4e5b", "-dirty" when the tree had changes), so a replay that no longer
// matches says whether the code changed in between.
std::string BuildId(std::string_view version);

}  // namespace inkway
