#pragma once

#include <string>
#include <vector>

namespace Engine {

// The command line of the browser build comes from the page's address (`?args=`), which anyone
// can write into a link. Only the options that shape a run without reaching outside it pass:
// the seed, the clock and the run's length (a demo link that ends itself). Everything else
// (folders, scripts, fault injection, headless runs, junk) is dropped, so a link can neither
// point the game at other files nor stop it starting.
class PageArguments {
public:
    struct Result {
        std::vector<std::string> kept;
        std::vector<std::string> dropped; // as given, cut to a readable length
    };

    static constexpr std::size_t MaxTokens = 16;
    static constexpr std::size_t MaxTokenLength = 64;

    static Result Filter(const std::vector<std::string>& args);
};

} // namespace Engine
