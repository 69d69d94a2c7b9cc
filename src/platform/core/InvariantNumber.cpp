#include "platform/core/InvariantNumber.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace Engine {

std::optional<double> InvariantNumber::ParseDecimal(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::string s(text);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    int marks = 0, digits = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' || c == ',') {
            ++marks;
            s[i] = '.';
        } else if (c != '-' || i != 0) {
            return std::nullopt;
        }
    }
    if (digits == 0 || marks > 1) return std::nullopt;
    // A stream on the classic locale never looks at the global one (strtod would), and unlike
    // floating-point from_chars it exists in every standard library we build with (the browser's).
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace Engine
