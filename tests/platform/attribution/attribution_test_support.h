#pragma once

#include "tests/support/sqlite_query.h"

namespace platform::testing_support {

using engine::testing::QueryRows;

}  // namespace platform::testing_support
