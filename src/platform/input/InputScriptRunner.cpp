/*
 * Plays a parsed script by injecting the events of at most one frame per call of BeforeFrame. The
 * current place is _index, the command, and _step, the frame within it. Commands that take no
 * frame run through RunInstant in the same call as the next one that does; the others go through
 * RunStep one step per call, and autoplay asks its hooks each frame whether to go on. Fail sets
 * _error, which nothing clears, so the script stays stopped.
 */
#include "platform/input/InputScriptRunner.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDump.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetQuery.h"

namespace Engine {

namespace {
using Kind = InputScriptCommand::Kind;

// Scripts are written like screenshots are read: y down from the top edge.
Vector2 ToEngine(Vector2 scriptPoint) {
    // At a height of 1080, a script y of 100 becomes 980. The height is read on each call, so a
    // resize during a script counts from the next point on.
    return {scriptPoint.x, static_cast<float>(Screen::height()) - scriptPoint.y};
}
} // namespace

InputScriptRunner::InputScriptRunner(InputScript script, ScreenshotHook screenshot, InputMode input)
    : _script(std::move(script)), _screenshot(std::move(screenshot)), _pointer(input) {}

bool InputScriptRunner::BeforeFrame() {
    const auto& commands = _script.Commands();
    while (!Failed() && _index < commands.size()) {
        const InputScriptCommand& c = commands[_index];
        // Has to come before FramesOf, which gives 0 for autoplay and would send it to RunInstant,
        // where it does nothing.
        if (c.Command == Kind::Autoplay) {
            const bool playing = RunAutoplay(c);
            if (Failed()) break;
            // The last frame still counts as the script's. _step goes back to 0 so that a later
            // autoplay line calls Begin again.
            if (!playing) {
                _step = 0;
                ++_index;
            }
            ++_framesRun;
            return true;
        }
        int frames = InputScript::FramesOf(c);
        // "wait 0" and "frames 0" come here too and pass without using a frame.
        if (frames == 0) {
            RunInstant(c);
            ++_index;
            continue;
        }
        RunStep(c, _step);
        if (++_step >= frames) {
            _step = 0;
            ++_index;
        }
        // A tapon that fails in RunStep still uses up this frame; the next call then returns
        // false.
        ++_framesRun;
        return true;
    }
    return false;
}

void InputScriptRunner::Fail(const InputScriptCommand& c, const std::string& message) {
    _error = _script.Name() + ":" + std::to_string(c.Line) + ": " + message;
    Debug::LogError(_error);
}

void InputScriptRunner::RunInstant(const InputScriptCommand& c) {
    switch (c.Command) {
    case Kind::Screenshot:
        if (!_screenshot)
            Fail(c, "cannot take a screenshot: this run draws no pixels");
        else if (!_screenshot(c.Text))
            Fail(c, "cannot write the screenshot '" + c.Text + "'");
        break;
    case Kind::Dump: {
        Scene* scene = Scene::Active();
        if (scene == nullptr || !SceneDump::WriteFile(*scene, c.Text))
            Fail(c, "cannot write the dump '" + c.Text + "'");
        break;
    }
    case Kind::Log:
        Debug::Log("script: " + c.Text);
        break;
    case Kind::Expect: {
        const Scene* scene = Scene::Active();
        if (scene == nullptr || !WidgetQuery::Shows(*scene, c.Text))
            Fail(c, "no live widget shows '" + LogText::Excerpt(c.Text) + "' (shown: " +
                        (scene != nullptr ? WidgetQuery::ShownTexts(*scene) : "no scene") + ")");
        break;
    }
    default:
        break;
    }
}

bool InputScriptRunner::RunAutoplay(const InputScriptCommand& c) {
    if (!_autoplay.Begin || !_autoplay.Frame) {
        Fail(c, "autoplay: this run has no autoplayer");
        return false;
    }
    // For autoplay _step only tells whether Begin was called; it does not count frames.
    if (_step == 0) {
        _autoplay.Begin(c.Levels);
        _step = 1;
    }
    std::string error;
    const bool playing = _autoplay.Frame(error);
    // A reason in error decides over the returned value, so the line fails even if the hook says
    // it is still playing.
    if (!error.empty()) {
        Fail(c, error);
        return false;
    }
    return playing;
}

// The widget is looked for on the frame the line starts, as a finger would aim at what it sees.
void InputScriptRunner::TapOn(const InputScriptCommand& c) {
    const Scene* scene = Scene::Active();
    // This text stands for the case without a scene, where FindTappable is not called.
    std::string error = "there is no scene";
    Selectable* widget = scene != nullptr ? WidgetQuery::FindTappable(*scene, c.Text, error) : nullptr;
    if (widget == nullptr) {
        Fail(c, "tapon: " + error);
        return;
    }
    // Goes in without ToEngine, unlike the points written in a script.
    _pointer.Press(widget->rectTransform()->screenRect().center());
}

void InputScriptRunner::RunStep(const InputScriptCommand& c, int step) {
    switch (c.Command) {
    case Kind::Down:
        _pointer.Press(ToEngine(c.From));
        break;
    case Kind::Move:
        _pointer.MoveTo(ToEngine(c.From));
        break;
    case Kind::Up:
        if (c.LiftsAt)
            _pointer.ReleaseAt(ToEngine(c.From));
        else
            _pointer.Release();
        break;
    case Kind::Key:
        Input::InjectKeyDown(c.Key);
        break;
    case Kind::Wheel:
        // The wheel turns under the mouse, wherever a finger may be.
        Input::InjectMouseMove(ToEngine(c.From));
        Input::InjectMouseWheel(c.To);
        break;
    case Kind::Tap:
        if (step == 0)
            _pointer.Press(ToEngine(c.From));
        else
            _pointer.Release();
        break;
    case Kind::TapOn:
        if (step == 0)
            TapOn(c);
        else
            _pointer.Release();
        break;
    case Kind::Hold:
        if (step == 0)
            _pointer.Press(ToEngine(c.From));
        else if (step == c.Frames)
            _pointer.Release();
        break;
    case Kind::Drag:
        if (step == 0) {
            _pointer.Press(ToEngine(c.From));
        } else if (step <= c.Frames) {
            // With 6 moves, step 3 gives t = 0.5 and step 6 gives exactly 1, the end point; step 7
            // lifts.
            float t = static_cast<float>(step) / static_cast<float>(c.Frames);
            _pointer.MoveTo(ToEngine(Vector2::Lerp(c.From, c.To, t)));
        } else {
            _pointer.Release();
        }
        break;
    case Kind::Wait:
    case Kind::Frames:
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Log:
    case Kind::Expect:
    case Kind::Autoplay:
        break;
    }
}

} // namespace Engine
