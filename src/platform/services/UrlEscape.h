#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Percent-encoding of one part of a URL: everything but letters, digits and "-._~" becomes %XX,
// so a value can never add a path step, a query or a fragment of its own ("." and ".." are
// encoded too, or they would climb the path).
struct UrlEscape {
    static std::string Component(std::string_view text);
};

} // namespace Engine
