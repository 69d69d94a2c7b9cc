/*
 * Sorts argument tokens into option-value pairs that may pass and tokens that are dropped, the
 * latter made printable for a message.
 */
#include "platform/core/PageArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {

namespace {
// Each takes one value; CommandLine::Parse checks the value itself.
constexpr std::array<std::string_view, 4> Allowed{"--seed", "--now", "--frames", "--seconds"};

std::string Shown(const std::string& token) {
    std::string out;
    for (char c : token.substr(0, PageArguments::MaxTokenLength))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}
} // namespace

PageArguments::Result PageArguments::Filter(const std::vector<std::string>& args) {
    Result result;
    const std::size_t count = std::min(args.size(), MaxTokens);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& option = args[i];
        const bool allowed = std::find(Allowed.begin(), Allowed.end(), option) != Allowed.end();
        // The value must itself lie within the first MaxTokens tokens. With "--seed --now 5",
        // --seed has no value and is dropped, then --now is kept with 5.
        const bool hasValue = i + 1 < count && args[i + 1].rfind("--", 0) != 0 && !args[i + 1].empty() &&
                              args[i + 1].size() <= MaxTokenLength;
        if (allowed && hasValue) {
            result.kept.push_back(option);
            // Steps over the value, so it is not examined as an option.
            result.kept.push_back(args[++i]);
        } else {
            result.dropped.push_back(Shown(option));
        }
    }
    for (std::size_t i = count; i < args.size(); ++i)
        result.dropped.push_back(Shown(args[i]));
    return result;
}

} // namespace Engine
