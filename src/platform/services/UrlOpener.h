#pragma once

#include <functional>
#include <string>

namespace Engine {

// Opens a web page in the system's browser. Only https addresses are opened: the game links to
// its store pages and nothing else. Without a window (headless runs, tests) the address is logged
// instead of opened.
class UrlOpener {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // True when the page was handed to the browser (or, headless, logged).
    static bool Open(const std::string& url);
    // The window's opener; empty goes back to logging.
    static void Set(Opener opener);
};

} // namespace Engine
