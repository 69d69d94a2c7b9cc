#pragma once

#include <functional>
#include <string>

namespace Engine {

// The system clipboard. Without a window (headless runs, tests) there is none: the text is logged
// and the call says it was not copied.
class Clipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // True when the text is on the clipboard.
    static bool SetText(const std::string& text);
    static bool Available();
    // The window's clipboard; empty goes back to none.
    static void Set(Writer writer);
};

} // namespace Engine
