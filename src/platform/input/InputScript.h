#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One line of an input script, parsed. Positions are as written (screen pixels, origin at the
// top-left); the runner turns them into the engine's bottom-left origin when it injects them.
struct InputScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Hold,
        Key,
        Wait,
        Frames,
        Screenshot,
        Dump,
        Log,
        Autoplay,
        TapOn,
        Expect,
        Wheel
    };
    Kind Command = Kind::Wait;
    int Line = 0;
    Vector2 From;                // tap, down, move, hold, drag start; up when LiftsAt
    Vector2 To;                  // drag end; wheel: the notches (y > 0 turned away, scroll up)
    int Frames = 0;              // drag: moves; hold, wait, frames: frames
    int Levels = 0;              // autoplay: levels to play
    std::string Text;            // screenshot and dump: the file; log: the text; tapon, expect: what to find
    bool LiftsAt = false;        // up X Y: the lift itself moves the pointer there
    KeyCode Key = KeyCode::Back; // key
};

// A parsed input script (the language is described in the README, "Scripts"). Parsing reads the
// whole text before anything runs, so every mistake is reported at once, each as
// "<name>:<line>: <what is wrong>". Script time is counted in frames of exactly 1/60 s.
class InputScript {
public:
    static constexpr int FramesPerSecond = 60;

    // True on success. On failure `errors` holds one line per mistake and `out` is left empty.
    static bool Parse(std::string_view text, const std::string& name, InputScript& out, std::string& errors);
    // Reads and parses a file; a file that cannot be read is one error naming it.
    static bool Load(const std::string& path, InputScript& out, std::string& errors);

    // Seconds of script time as whole frames, halves to even (0.5 s = 30 frames).
    static int SecondsToFrames(double seconds);

    const std::vector<InputScriptCommand>& Commands() const { return _commands; }
    const std::string& Name() const { return _name; }
    // How many frames one command takes (screenshot, dump, log and expect take none), and the whole
    // script. Autoplay counts none here: it lasts as long as its levels take to play.
    static int FramesOf(const InputScriptCommand& command);
    int TotalFrames() const;

private:
    std::string _name;
    std::vector<InputScriptCommand> _commands;
};

} // namespace Engine
