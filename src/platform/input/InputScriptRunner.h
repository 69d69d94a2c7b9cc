#pragma once

#include "platform/input/InputMode.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerInjector.h"

#include <functional>
#include <string>

namespace Engine {

// Plays an InputScript into Input, one frame at a time. The app loop calls BeforeFrame before
// each Runtime::Step; it injects that frame's events, so the frame's components see them.
//
// Pointer events go as finger 0, as the left mouse button, or both at once (the default, as a
// phone's first touch also drives the mouse), by the input mode; the game reads them through
// Pointer either way.
//
// Frames per command: down, move, up, key: 1; tap: 2 (down, then up on the next frame);
// drag: down, one move per frame spread evenly to the end point, then up on the frame after;
// hold: down, then up SECONDS later; wait and frames: that many frames with no event; screenshot,
// dump, log and expect: none (they act on the frame last shown and the scene as it is); tapon: 2,
// like a tap at the centre of the widget it finds when its first frame comes; autoplay: as many as
// its levels take, the frame that sees the last one end included (the game plays them through
// the autoplay hooks). A command that fails (a file that cannot be written, a widget that cannot
// be told apart, a level the autoplayer cannot finish) stops the script; Error() names its line.
class InputScriptRunner {
public:
    // Captures the frame last shown into a PNG; false on failure (it logs its own reason).
    using ScreenshotHook = std::function<bool(const std::string& path)>;

    // The game's autoplayer, for "autoplay N": Begin(N) on the command's first frame, then Frame
    // before every frame of it, which injects that frame's input and is true while levels are left
    // to play; a failure is the reason in `error` (the line then fails).
    struct AutoplayHooks {
        std::function<void(int levels)> Begin;
        std::function<bool(std::string& error)> Frame;
    };

    explicit InputScriptRunner(InputScript script, ScreenshotHook screenshot = {},
                               InputMode input = InputMode::Both);
    void SetAutoplay(AutoplayHooks hooks) { _autoplay = std::move(hooks); }

    // Injects this frame's events. True when the frame belongs to the script (a command acts in
    // it); false once the script is over, after running any trailing commands that take no frame.
    bool BeforeFrame();

    bool Finished() const { return _index >= _script.Commands().size() || Failed(); }
    bool Failed() const { return !_error.empty(); }
    // "<script>:<line>: <what failed>".
    const std::string& Error() const { return _error; }
    int FramesRun() const { return _framesRun; }

private:
    void Fail(const InputScriptCommand& command, const std::string& message);
    void RunInstant(const InputScriptCommand& command);
    void RunStep(const InputScriptCommand& command, int step);
    // One frame of an autoplay line; true while it goes on.
    bool RunAutoplay(const InputScriptCommand& command);
    void TapOn(const InputScriptCommand& command);
    InputScript _script;
    ScreenshotHook _screenshot;
    AutoplayHooks _autoplay;
    std::size_t _index = 0;
    int _step = 0;
    int _framesRun = 0;
    PointerInjector _pointer;
    std::string _error;
};

} // namespace Engine
