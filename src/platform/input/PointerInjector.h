#pragma once

#include "platform/input/InputMode.h"
#include "platform/math/Vector2.h"

#include <string>
#include <string_view>

namespace Engine {

// Sends one pointer gesture into Input as finger 0, as the left mouse button, or as both at
// once, by its mode. Scripts and the autoplayer press, move and lift through it, so the game
// sees their gestures through the same Pointer a player's finger or mouse drives.
class PointerInjector {
public:
    explicit PointerInjector(InputMode mode = InputMode::Both) : _mode(mode) {}

    // Screen pixels, origin bottom-left.
    void Press(Vector2 at);
    void MoveTo(Vector2 at);
    // Lifts where the pointer last was; nothing when it is not down.
    void Release();
    // Lifts at `at`, so the lift frame carries the motion there (a finger flicking off the glass).
    void ReleaseAt(Vector2 at);

    bool IsDown() const { return _down; }
    Vector2 position() const { return _at; }
    InputMode mode() const { return _mode; }

    // "touch", "mouse" or "both"; false for anything else (out is left as it was).
    static bool TryParseMode(std::string_view text, InputMode& out);
    static std::string ModeName(InputMode mode);

private:
    bool Touches() const { return _mode != InputMode::Mouse; }
    bool Clicks() const { return _mode != InputMode::Touch; }

    InputMode _mode;
    bool _down = false;
    Vector2 _at;
};

} // namespace Engine
