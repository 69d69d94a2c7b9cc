#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Puts text the game did not write itself (a script token, a name from the save file) into a log
// or error line without letting it take the line over: a 10 MB token would make a 10 MB line, and
// raw control bytes would reach the terminal and the log file as commands.
class LogText {
public:
    static constexpr std::size_t DefaultLimit = 80;

    // At most `limit` characters of `text`, then "..." when there was more. Control bytes
    // (below 0x20, 0x7F), C1 controls and bytes that are not UTF-8 come out as \xNN; whole UTF-8
    // characters pass as they are, so a name like "Dämmerung" reads as written.
    static std::string Excerpt(std::string_view text, std::size_t limit = DefaultLimit);
};

} // namespace Engine
