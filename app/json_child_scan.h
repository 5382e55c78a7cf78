#pragma once

#include <optional>
#include <string_view>

namespace inkway {

// The text of the element of a JSON object's "children" array whose "name" is `name`, found by
// scanning without building the document: the loading screen shown at start-up is a few
// kilobytes of a scene file of hundreds. Nullopt when the text is not such an object, no child
// has that name, or the JSON breaks off.
std::optional<std::string_view> FindNamedChild(std::string_view json, std::string_view name);

}  // namespace inkway
