#include "platform/services/UrlEscape.h"

namespace Engine {

std::string UrlEscape::Component(std::string_view text) {
    // A path step of "." or ".." would be folded away with the step before it.
    if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 0x0F];
        }
    }
    return out;
}

} // namespace Engine
