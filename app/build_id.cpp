/*
 * Joins the version and the source commit with a plus sign.
 */
#include "app/build_id.h"

#include "app/source_commit.h"

namespace inkway {

std::string BuildId(std::string_view version) {
  return std::string(version) + "+" + INKWAY_SOURCE_COMMIT;
}

}  // namespace inkway
