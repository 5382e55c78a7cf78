#pragma once

#include "app/options.h"

namespace inkway {

// inkway --replay FILE: plays a recorded attempt on a fresh game, headless or in a window paced
// at the frame rate, prints how it ended and whether that is what was recorded. Exit 0 when it
// is, 1 when not or when the file cannot be read.
int RunReplay(const AppOptions& options);

}  // namespace inkway
