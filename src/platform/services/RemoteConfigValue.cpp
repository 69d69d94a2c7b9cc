/*
 * Reads a JSON value as a boolean, a whole number or text, accepting close spellings and giving
 * nothing when the value does not fit. Each typed read answers the Static source first, so a value
 * without a source never reaches the JSON checks.
 */
#include "platform/services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
std::string Trim(const std::string& s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    // base() points one past the last non-space. For text of spaces only, b is the end and e the
    // beginning, so the test below gives the empty text.
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    return b < e ? std::string(b, e) : std::string();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

std::optional<bool> RemoteConfigValue::AsBool() const {
    if (_Source == Source::Static) return false;
    if (_Value.is_boolean()) return _Value.get<bool>();
    if (_Value.is_number_integer()) {
        const auto n = _Value.get<std::int64_t>();
        if (n == 0 || n == 1) return n == 1;
        return std::nullopt;
    }
    if (_Value.is_string()) {
        const std::string s = Lower(Trim(_Value.get<std::string>()));
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::AsLong() const {
    if (_Source == Source::Static) return 0;
    // Tested first because is_number_integer is also true for unsigned numbers, and
    // 9223372036854775808 would wrap to a negative value there.
    if (_Value.is_number_unsigned()) {
        const auto n = _Value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (_Value.is_number_integer()) return _Value.get<std::int64_t>();
    if (_Value.is_number_float()) {
        // 4.0 is a whole number written by a tool that only knows doubles; 4.5 is not.
        const double d = _Value.get<double>();
        // The limit lies just below 2^53, up to which a double holds every whole number exactly.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (_Value.is_string()) {
        const std::string s = Trim(_Value.get<std::string>());
        const char* begin = s.data();
        // from_chars takes no plus sign, so it is skipped: "+7" reads 7. The check for '-' keeps
        // "+-7" from reading as -7.
        if (!s.empty() && s[0] == '+') {
            ++begin;
            if (begin == s.data() + s.size() || *begin == '-') return std::nullopt;
        }
        std::int64_t n = 0;
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), n);
        // The whole text must be used up, so "12a" and "4.0" give nothing, as does a number out of
        // range.
        if (ec == std::errc() && end == s.data() + s.size() && begin != end) return n;
    }
    return std::nullopt;
}

std::optional<std::string> RemoteConfigValue::AsString() const {
    if (_Source == Source::Static) return std::string();
    if (_Value.is_string()) return _Value.get<std::string>();
    if (_Value.is_number() || _Value.is_boolean()) return _Value.dump();
    return std::nullopt;
}

std::string RemoteConfigValue::Describe() const {
    if (_Source == Source::Static) return "(none)";
    // The replace handler keeps invalid UTF-8 from throwing while a log line is built.
    std::string text = _Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

} // namespace Engine
